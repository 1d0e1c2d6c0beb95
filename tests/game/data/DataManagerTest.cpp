#include "game/data/DataManager.h"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/game/data/SaveFolderFixture.h"

using engine::Log;
using engine::LogLevel;
using Okv::BinaryData::BinaryDataManager;
using Okv::BinaryData::DataManager;
using storage_test::ReadBytes;
using storage_test::WriteBytes;

namespace {

class DataManagerTest : public SaveFolderFixture {
protected:
    void TearDown() override {
        DataManager::ResetInstance();
        SaveFolderFixture::TearDown();
    }
    // What a fresh run would find in the file.
    int CoinsOnDisk() {
        DataManager::ResetInstance();
        return DataManager::Instance().LocalData().currencyData.coin;
    }
};

}  // namespace

TEST_F(DataManagerTest, TheFirstAccessCreatesTheSaveFileWithTheDefaults) {
    EXPECT_FALSE(DataManager::HasInstance());
    DataManager& manager = DataManager::Instance();
    EXPECT_EQ(&DataManager::Instance(), &manager);
    EXPECT_EQ(manager.dataFileName, "data.tolvo");
    EXPECT_TRUE(std::filesystem::exists(save()));
    EXPECT_EQ(manager.LocalData().currencyData.coin, 100);
    EXPECT_EQ(manager.LastLoad().outcome, BinaryDataManager::LoadOutcome::Created);
    EXPECT_EQ(Log::Count("Save data"), 0) << "the defaults are written without the save log line";
}

TEST_F(DataManagerTest, TheRootIsLoadedOnceAndNeverReloaded) {
    DataManager::Instance().LocalData().currencyData.coin = 5;
    WriteBytes(save(), "changed behind the game's back");
    EXPECT_EQ(DataManager::Instance().LocalData().currencyData.coin, 5);
}

TEST_F(DataManagerTest, PausingWithFalseLogsAndWritesNothing) {
    DataManager::Instance().LocalData().currencyData.SetCoin(50);
    std::string before = ReadBytes(save());
    DataManager::Instance().OnApplicationPause(false);
    EXPECT_TRUE(Log::Contains("local data False", LogLevel::Info));
    EXPECT_EQ(Log::Count("Save data"), 0);
    EXPECT_EQ(ReadBytes(save()), before);
    EXPECT_EQ(CoinsOnDisk(), 100);
}

TEST_F(DataManagerTest, PausingWithTrueAndQuittingSave) {
    DataManager::Instance().LocalData().currencyData.SetCoin(50);
    DataManager::Instance().OnApplicationPause(true);
    EXPECT_TRUE(Log::Contains("local data True", LogLevel::Info));
    EXPECT_EQ(Log::Count("Save data"), 1);
    EXPECT_EQ(CoinsOnDisk(), 150);

    DataManager::Instance().LocalData().currencyData.SetCoin(-20);
    DataManager::Instance().OnApplicationQuit();
    EXPECT_EQ(Log::Count("Save data"), 2);
    EXPECT_EQ(CoinsOnDisk(), 130);
}

TEST_F(DataManagerTest, AnAssetNamesItsOwnSaveFile) {
    auto asset = std::make_unique<DataManager>();
    asset->dataFileName = "other.tolvo";
    DataManager::Setup(std::move(asset));
    DataManager::Instance().SaveLocalData();
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"other.tolvo"});
}

TEST_F(DataManagerTest, ADamagedSaveStartsTheGameFromTheDefaults) {
    WriteBytes(save(), "not a stream");
    EXPECT_EQ(DataManager::Instance().LocalData().currencyData.coin, 100);
    EXPECT_EQ(DataManager::Instance().LastLoad().outcome, BinaryDataManager::LoadOutcome::ReplacedDamaged);
    EXPECT_TRUE(Log::Contains(save().string(), LogLevel::Error));
    DataManager::Instance().LocalData().currencyData.coin = 40;
    DataManager::Instance().OnApplicationQuit();
    EXPECT_EQ(CoinsOnDisk(), 40) << "after recovery the game saves as usual";
}

TEST_F(DataManagerTest, ADamagedSaveThatCannotBeMovedIsNeverSavedOver) {
    BinaryDataManager::SetMoveAsideHookForTesting([](auto&, auto&) { return false; });
    WriteBytes(save(), "not a stream");
    DataManager::Instance().LocalData().currencyData.coin = 40;
    DataManager::Instance().OnApplicationPause(true);
    DataManager::Instance().OnApplicationQuit();
    EXPECT_EQ(Log::Count("Save data"), 2);
    EXPECT_EQ(Log::Count("was not written"), 2);
    EXPECT_EQ(ReadBytes(save()), "not a stream");
}

namespace {

// Takes every free file handle below a low limit, so that the next open fails with "Too many
// open files" as under `ulimit -n 4`; gives them back and the old limit when destroyed.
class FileHandlesExhausted {
public:
    FileHandlesExhausted() {
        getrlimit(RLIMIT_NOFILE, &old_);
        rlimit low = old_;
        low.rlim_cur = std::min<rlim_t>(old_.rlim_cur, 256);
        setrlimit(RLIMIT_NOFILE, &low);
        for (int fd; (fd = ::dup(0)) >= 0;) taken_.push_back(fd);
    }
    ~FileHandlesExhausted() {
        for (int fd : taken_) ::close(fd);
        setrlimit(RLIMIT_NOFILE, &old_);
    }
    FileHandlesExhausted(const FileHandlesExhausted&) = delete;
    FileHandlesExhausted& operator=(const FileHandlesExhausted&) = delete;

private:
    rlimit old_{};
    std::vector<int> taken_;
};

}  // namespace

TEST_F(DataManagerTest, AGoodSaveThatCannotBeOpenedIsKeptWhereItIsAndNeverSavedOver) {
    {
        Okv::BinaryData::TamselLocalData rich;
        rich.SetupDefault();
        rich.currencyData.coin = 777;
        ASSERT_TRUE(BinaryDataManager::SaveData(rich, "data.tolvo"));
    }
    const std::string good = ReadBytes(save());
    // The sanitizer's type checks need a free file handle the first time they meet a type: one
    // run with handles to spare meets them all.
    EXPECT_EQ(DataManager::Instance().LocalData().currencyData.coin, 777);
    DataManager::ResetInstance();
    Log::ClearCaptured();
    {
        FileHandlesExhausted exhausted;
        EXPECT_EQ(DataManager::Instance().LocalData().currencyData.coin, 100) << "the run plays on the defaults";
    }
    const auto& load = DataManager::Instance().LastLoad();
    EXPECT_EQ(load.outcome, BinaryDataManager::LoadOutcome::KeptUnopened);
    EXPECT_TRUE(load.MustNotWrite());
    EXPECT_NE(load.problem.find("Too many open files"), std::string::npos) << load.problem;
    auto lines = Log::Captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("The save file " + save().string() + " could not be opened or read"), std::string::npos)
        << lines[0].text;
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"data.tolvo"}) << "nothing is set aside";

    DataManager::Instance().LocalData().currencyData.coin = 5;
    DataManager::Instance().OnApplicationPause(true);
    DataManager::Instance().OnApplicationQuit();
    EXPECT_EQ(Log::Count("was not written"), 2);
    EXPECT_EQ(ReadBytes(save()), good);
    EXPECT_EQ(CoinsOnDisk(), 777) << "the next run that can open the file finds the player's progress";
}

TEST_F(DataManagerTest, ASaveThePlayerMayNotReadIsKeptWhereItIs) {
    if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
    WriteBytes(save(), "whatever it holds");
    std::filesystem::permissions(save(), std::filesystem::perms::none);
    EXPECT_EQ(DataManager::Instance().LocalData().currencyData.coin, 100);
    EXPECT_EQ(DataManager::Instance().LastLoad().outcome, BinaryDataManager::LoadOutcome::KeptUnopened);
    DataManager::Instance().OnApplicationQuit();
    std::filesystem::permissions(save(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_EQ(ReadBytes(save()), "whatever it holds");
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"data.tolvo"});
}

#include "content/data_assets/DataContent.h"
#include "engine/core/Application.h"
#include "engine/core/TestWorld.h"

TEST(DataManagerInEngine, TheAssetSavesOnPauseAndQuitThroughThePersistentRoot) {
    engine::TestWorld world;
    content::RegisterDataCatalogs();
    auto& manager = DataManager::Instance();
    EXPECT_EQ(&manager, engine::Resources::Load<DataManager>("Data manager"));
    manager.LocalData().currencyData.coin = 77;
    engine::Application::NotifyPause(true);
    engine::Application::NotifyPause(false);
    EXPECT_EQ(Log::Count("local data True"), 1);
    EXPECT_EQ(Log::Count("local data False"), 1);
    EXPECT_EQ(Log::Count("Save data"), 1) << "only going to the background saves";
    manager.LocalData().currencyData.coin = 78;
    engine::Application::NotifyQuit();
    EXPECT_EQ(Log::Count("Save data"), 2);
    DataManager::ResetInstance();
    DataManager::Setup(std::make_unique<DataManager>());
    EXPECT_EQ(DataManager::Instance().LocalData().currencyData.coin, 78);
}

#include "content/Content.h"

// A save root first reached before any engine ran is hooked to the pause and quit notices as soon
// as the game starts, or at its first use with an engine, whichever comes first.
TEST(DataManagerInEngine, ARootReachedBeforeTheEngineSavesOnceTheEngineRuns) {
    const struct {
        const char* when;
        bool touchedAfterStart;
    } cases[] = {{"hooked when the game starts", false}, {"hooked at its first use with an engine", true}};
    for (const auto& c : cases) {
        storage_test::TempFolder early;
        engine::DataFolder::SetPath(early.Path());
        DataManager::ResetInstance();
        DataManager::Instance().LocalData().currencyData.coin = 77;

        engine::TestWorld world;
        if (c.touchedAfterStart) EXPECT_EQ(DataManager::Instance().LocalData().currencyData.coin, 77) << c.when;
        else content::RegisterAll();
        engine::Application::NotifyPause(true);
        EXPECT_EQ(Log::Count("Save data"), 1) << c.when;
        engine::Application::NotifyQuit();
        EXPECT_EQ(Log::Count("Save data"), 2) << c.when << ": every notice saves once";

        DataManager::ResetInstance();
        DataManager::Setup(std::make_unique<DataManager>());
        EXPECT_EQ(DataManager::Instance().LocalData().currencyData.coin, 77) << c.when;
        DataManager::ResetInstance();
    }
}
