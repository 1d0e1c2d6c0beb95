/*
 * Checks how a save file is written, read and protected. SaveData turns a root into JSON, stores
 * that text as the one string member of a binary class record and replaces the file as a whole;
 * LoadData goes the other way and fills a LoadReport with the outcome, the problem, the warnings
 * and the place a damaged file was moved to. The tests put bytes into the data folder directly or
 * through SaveData, then compare the folder's entries, the file's bytes, the report and the log.
 * Whole roots are compared as JSON, which covers the stored fields in one check.
 */
#include "game/data/BinaryDataManager.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "engine/storage/Nrbf.h"
#include "game/data/TamselLocalData.h"
#include "tests/engine/storage/TempFolder.h"
#include "tests/game/data/SaveFolderFixture.h"

using engine::Log;
using engine::LogLevel;
using Okv::BinaryData::BinaryDataManager;
using Okv::BinaryData::TamselLocalData;
using Outcome = Okv::BinaryData::BinaryDataManager::LoadOutcome;
using storage_test::ReadBytes;
using storage_test::WriteBytes;

namespace {

// The smallest root that shows every rule of the file: a flag, a number and an empty list.
struct TinyRoot : Okv::BinaryData::BinaryData {
    bool flag = false;
    int count = 0;
    std::vector<std::string> ids;
    void SetupDefault() override {
        flag = true;
        count = 3;
    }
};

nlohmann::ordered_json ToJson(const TinyRoot& r) {
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    // ordered_json keeps the keys in the order they are added here, and the byte-for-byte test
    // depends on that order: flag, count, ids.
    j["flag"] = r.flag;
    j["count"] = r.count;
    j["ids"] = r.ids;
    return j;
}

void ReadJson(const nlohmann::ordered_json& j, TinyRoot& r, Okv::Common::JsonFieldReader& reader) {
    reader.Bool(j, "flag", r.flag);
    reader.Int(j, "count", r.count);
    reader.UniqueStrings(j, "ids", r.ids);
}

class BinaryDataManagerTest : public SaveFolderFixture {
protected:
    std::vector<std::string> Damaged() const {
        std::vector<std::string> names;
        // The rest of the name is not fixed here, so a file is matched by its prefix; rfind with
        // position 0 looks at the start and nowhere else.
        for (auto& n : temp.Entries())
            if (n.rfind("data.tolvo.damaged-", 0) == 0) names.push_back(n);
        return names;
    }
    // Wraps any text in a well-formed container, so a test can hand the loader odd JSON and know
    // that the stream around it is not the cause.
    static std::string Envelope(std::string_view st) {
        return BinaryDataManager::EncodeStringData(BinaryDataManager::StringData(std::string(st)));
    }
    static TamselLocalData Defaults() {
        TamselLocalData d;
        d.SetupDefault();
        return d;
    }
};

}  // namespace

TEST_F(BinaryDataManagerTest, WritesASmallRootByteForByte) {
    TinyRoot root;
    root.SetupDefault();
    ASSERT_TRUE(BinaryDataManager::SaveData(root, "tiny.tolvo"));
    // Header, library, the envelope class, the string record, message end; the JSON as the
    // formatter lays it out (four-space levels, the empty list as three lines, no final line end).
    static const char expected[] =
        "\x00" "\x01\x00\x00\x00" "\xff\xff\xff\xff" "\x01\x00\x00\x00" "\x00\x00\x00\x00"
        "\x0c" "\x02\x00\x00\x00" "\x42" "Tamsel.Game, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null"
        "\x05" "\x01\x00\x00\x00" "\x2b" "Okv.BinaryData.BinaryDataManager+StringData" "\x01\x00\x00\x00"
        "\x02" "St" "\x01" "\x02\x00\x00\x00"
        "\x06" "\x03\x00\x00\x00" "\x41"
        "{\n"
        "    \"flag\": true,\n"
        "    \"count\": 3,\n"
        "    \"ids\": [\n"
        "        \n"
        "    ]\n"
        "}"
        "\x0b";
    // The length is given because the bytes start with a zero, where a plain C string would end;
    // sizeof also counts the literal's closing zero, hence the minus 1. The byte \x41 before the
    // JSON is its length, 65, from lines of 2, 18, 16, 13, 9, 6 and 1 bytes with their line ends.
    EXPECT_EQ(ReadBytes(temp / "tiny.tolvo"), std::string(expected, sizeof expected - 1));

    TinyRoot read = BinaryDataManager::LoadData<TinyRoot>("tiny.tolvo");
    EXPECT_TRUE(read.flag);
    EXPECT_EQ(read.count, 3);
    EXPECT_TRUE(read.ids.empty());
}

TEST_F(BinaryDataManagerTest, FirstLaunchWritesTheDefaultsAndKeepsTheRootItMade) {
    BinaryDataManager::LoadReport report;
    TamselLocalData data = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo", &report);
    EXPECT_EQ(report.outcome, Outcome::Created);
    EXPECT_TRUE(report.written);
    EXPECT_EQ(ToJson(data), ToJson(Defaults()));
    EXPECT_EQ(data.sessionCount, 0);

    auto envelope = BinaryDataManager::DecodeStringData(ReadBytes(save()), nullptr);
    ASSERT_TRUE(envelope);
    EXPECT_EQ(envelope->St, Okv::Common::JsonTool::SerializeObject(data));
    // The string record starts at byte 150 (header 17, library 72, class record 61); its length
    // prefix follows type and id, in two 7-bit groups for a text of several kilobytes.
    std::string bytes = ReadBytes(save());
    ASSERT_GT(bytes.size(), 157u);
    EXPECT_EQ(bytes[150], '\x06');
    // Byte 150 is the type and 151 to 154 the id, so the length starts at 155. The high bit says
    // that another group follows; two groups cover lengths from 128 to 16383. A text of 5000 bytes
    // would give 0x88 0x27: 8 from the low group plus 39 times 128.
    auto low = static_cast<unsigned char>(bytes[155]), high = static_cast<unsigned char>(bytes[156]);
    EXPECT_TRUE(low & 0x80);
    EXPECT_FALSE(high & 0x80);
    EXPECT_EQ((low & 0x7Fu) | (unsigned{high} << 7), envelope->St.size());
    // A temporary file left over from the write would show up as a second entry.
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"data.tolvo"});
    EXPECT_EQ(Log::Captured().size(), 0u);
}

TEST_F(BinaryDataManagerTest, AChangedRootRoundTripsThroughTheFile) {
    TamselLocalData data = Defaults();
    data.sessionCount = 12;
    data.currencyData.SetCoin(900);
    data.userData.CurrentChapter = 4;
    data.userData.IsNewChapter = true;
    data.settingData.IsSound = false;
    // Quotes, braces, a colon and a comma belong to JSON's own syntax, so ids holding them show
    // that text is escaped on the way out and restored on the way in.
    data.itemStatsData.SetTempItemStats(7, "hair \"long\" {1}");
    data.itemStatsData.SaveItemStat();
    data.itemUnlocksData.AddItemUnlockByTypeAndId(ItemType::Hair, "hair \"long\" {1}");
    data.designHouseData.GetRoomData(5).IsUnlock = true;
    data.designHouseData.GetRoomData(5).OnChangeItem(4, "lamp:blue, tall");
    data.itemRoomUnlocksData.AddItemUnlock("lamp:blue, tall");
    ASSERT_TRUE(BinaryDataManager::SaveData(data, "data.tolvo"));

    BinaryDataManager::LoadReport report;
    TamselLocalData read = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo", &report);
    EXPECT_EQ(report.outcome, Outcome::Loaded);
    EXPECT_TRUE(report.warnings.empty());
    EXPECT_EQ(ToJson(read), ToJson(data));
}

TEST_F(BinaryDataManagerTest, EverySaveReplacesTheWholeFile) {
    TamselLocalData big = Defaults();
    // The first save is much longer than the second. If the second were written over the old bytes
    // in place, the tail of the first would remain and the comparison would fail.
    for (int i = 0; i < 500; ++i) big.itemRoomUnlocksData.AddItemUnlock("decor_" + std::to_string(i));
    ASSERT_TRUE(BinaryDataManager::SaveData(big, "data.tolvo"));
    TamselLocalData small = Defaults();
    ASSERT_TRUE(BinaryDataManager::SaveData(small, "data.tolvo"));
    EXPECT_EQ(ReadBytes(save()), Envelope(Okv::Common::JsonTool::SerializeObject(small)));
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"data.tolvo"});
}

TEST_F(BinaryDataManagerTest, AnUnreadableFileIsMovedAsideAndTheDefaultsAreWritten) {
    std::string valid = Envelope(Okv::Common::JsonTool::SerializeObject(Defaults()));
    // The cases go inwards layer by layer: the bytes, the stream, the class name, the member name,
    // the JSON text and last its shape and depth. "\x7f" and "ELF" are separate literals because E
    // is a hex digit and would be read as part of the escape.
    const struct {
        const char* what;
        std::string bytes;
        const char* problem;
    } cases[] = {
        {"empty", "", "empty"},
        {"garbage", "\x7f" "ELF and so on", "stream header"},
        {"truncated", valid.substr(0, valid.size() / 2), "cut short"},
        {"another class", engine::Nrbf::WriteStringClass("L", "Other.Save", {{"St", "{}"}}), "Other.Save"},
        {"another member", engine::Nrbf::WriteStringClass("L", BinaryDataManager::StringData::kClassName, {{"Data", "{}"}}),
         "no member St"},
        {"not JSON", Envelope("coins=100"), "not valid JSON"},
        {"JSON but not an object", Envelope("[1,2,3]"), "not an object"},
        {"nested too deep", Envelope("{\"x\":" + std::string(150000, '[') + std::string(150000, ']') + "}"),
         "nested more than 64 levels deep"},
    };
    for (const auto& c : cases) {
        // Damaged files of earlier cases stay in the folder; without this the count of one below
        // would be off.
        for (auto& n : Damaged()) std::filesystem::remove(temp / n);
        Log::ClearCaptured();
        WriteBytes(save(), c.bytes);

        BinaryDataManager::LoadReport report;
        TamselLocalData data = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo", &report);
        EXPECT_EQ(report.outcome, Outcome::ReplacedDamaged) << c.what;
        EXPECT_NE(report.problem.find(c.problem), std::string::npos) << c.what << ": " << report.problem;
        EXPECT_EQ(ToJson(data), ToJson(Defaults())) << c.what;

        auto damaged = Damaged();
        ASSERT_EQ(damaged.size(), 1u) << c.what;
        EXPECT_EQ(ReadBytes(temp / damaged[0]), c.bytes) << "the damaged file is kept as it was: " << c.what;
        EXPECT_EQ(report.movedTo, temp / damaged[0]);
        EXPECT_EQ(ReadBytes(save()), valid) << "the defaults are written at once: " << c.what;

        auto lines = Log::Captured();
        ASSERT_EQ(lines.size(), 1u) << c.what;
        EXPECT_EQ(lines[0].level, LogLevel::Error);
        // The space after the path matters: the damaged file's name begins with the save's own
        // name, so without it the moved path alone would match.
        EXPECT_NE(lines[0].text.find(save().string() + " "), std::string::npos) << lines[0].text;
        EXPECT_NE(lines[0].text.find((temp / damaged[0]).string()), std::string::npos) << lines[0].text;
    }
}

// A file that a standard reader takes is loaded, never set aside: bytes after the stream's end
// are ignored, and text that is not valid UTF-8 reads with U+FFFD; each is a warning.
TEST_F(BinaryDataManagerTest, FilesAStandardReaderTakesAreLoadedNotSetAside) {
    // The byte 0xFF cannot occur in UTF-8. It becomes U+FFFD, which is the three bytes EF BF BD,
    // so the id ends in those three. It stands outside the raw strings because escapes are not
    // read inside them.
    const struct {
        const char* what;
        std::string bytes;
        std::vector<std::string> itemIds;
        const char* warning;
    } cases[] = {
        {"bytes after the end", Envelope(R"({"currencyData":{"coin":321}})") + std::string(40, '}'), {},
         "bytes after the end of the stream"},
        {"invalid UTF-8", Envelope(R"({"currencyData":{"coin":321},"itemRoomUnlocksData":{"ItemIds":["sofa)" "\xFF" R"("]}})"),
         {"sofa\xEF\xBF\xBD"}, "is not valid UTF-8"},
    };
    for (const auto& c : cases) {
        Log::ClearCaptured();
        WriteBytes(save(), c.bytes);
        BinaryDataManager::LoadReport report;
        TamselLocalData data = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo", &report);
        EXPECT_EQ(report.outcome, Outcome::Loaded) << c.what << ": " << report.problem;
        EXPECT_EQ(data.currencyData.coin, 321) << c.what;
        EXPECT_EQ(data.itemRoomUnlocksData.ItemIds, c.itemIds) << c.what;
        EXPECT_TRUE(Damaged().empty()) << c.what;
        EXPECT_EQ(ReadBytes(save()), c.bytes) << "the file is left as it is until the next save: " << c.what;
        ASSERT_EQ(report.warnings.size(), 1u) << c.what;
        EXPECT_NE(report.warnings[0].find(c.warning), std::string::npos) << report.warnings[0];
        EXPECT_TRUE(Log::Contains("The save file " + save().string() + ": " + report.warnings[0], LogLevel::Warning))
            << c.what;
        EXPECT_FALSE(Log::Contains("", LogLevel::Error)) << c.what;
    }
}

TEST_F(BinaryDataManagerTest, ASaveOfHundredsOfThousandsOfIdsKeepsEachOnceInItsOrder) {
    // 300,000 ids: every tenth room id repeats the one before it, and a second Hair entry
    // repeats half of the first's and adds as many new ones.
    constexpr int kIds = 150000;
    auto tree = ToJson(Defaults());
    auto& roomIds = tree["itemRoomUnlocksData"]["ItemIds"];
    auto& unlocks = tree["itemUnlocksData"]["ItemUnlocks"];
    std::vector<std::string> wantRooms, wantHair;
    for (int i = 0; i < kIds; ++i) {
        std::string id = "room-" + std::to_string(i);
        roomIds.push_back(id);
        // With i = 9 room-9 is added twice, with i = 19 room-19, and so on: 15,000 repeats that
        // must vanish while the first copies keep their order.
        if (i % 10 == 9) roomIds.push_back(id);
        wantRooms.push_back(id);
        unlocks[7]["ItemUnlockStats"].push_back("hair-" + std::to_string(i));
        wantHair.push_back("hair-" + std::to_string(i));
    }
    nlohmann::ordered_json second = {{"ItemType", 7}, {"ItemUnlockStats", nlohmann::ordered_json::array()}};
    // The second entry runs from hair-75000 to hair-224999. Its first half is already in entry 7,
    // so joining them adds 75,000 ids, and the loop below appends exactly those: 225,000 in all.
    for (int i = kIds / 2; i < kIds + kIds / 2; ++i) second["ItemUnlockStats"].push_back("hair-" + std::to_string(i));
    for (int i = kIds; i < kIds + kIds / 2; ++i) wantHair.push_back("hair-" + std::to_string(i));
    unlocks.push_back(second);
    WriteBytes(save(), Envelope(Okv::Common::JsonTool::Compact(tree)));

    BinaryDataManager::LoadReport report;
    TamselLocalData data = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo", &report);
    ASSERT_EQ(report.outcome, Outcome::Loaded) << report.problem;
    EXPECT_EQ(data.itemRoomUnlocksData.ItemIds, wantRooms);
    EXPECT_EQ(data.itemUnlocksData.ItemUnlocks[7].ItemUnlockStats, wantHair);
    // The added entry does not survive as one of its own: its ids are folded into entry 7, and the
    // list ends with 27 entries.
    EXPECT_EQ(data.itemUnlocksData.ItemUnlocks.size(), 27u);
    EXPECT_EQ(Log::Count("holds an id more than once"), 1) << "one line for the list, not one an id";
    EXPECT_EQ(Log::Count("it was rebuilt with 27 entries"), 1);
}

// 22 MB of bytes that are not UTF-8 read as 66 MB of U+FFFD; written back whole, the save would
// be past what the next start reads.
TEST_F(BinaryDataManagerTest, WhatASaveReadsBackIsAlwaysASaveItReads) {
    // Input of this size still passes the read limit, but the text it turns into, three bytes for
    // one, would not. The limit therefore has to hold for the text that is kept and not just for
    // the file that is read.
    std::string hostile = R"({"currencyData":{"coin":321},"itemStatsData":{"ItemStats":["hair-1",")" +
                          std::string(22'000'000, '\xFF') + R"("]}})";
    WriteBytes(save(), Envelope(hostile));
    BinaryDataManager::LoadReport report;
    TamselLocalData data = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo", &report);
    ASSERT_EQ(report.outcome, Outcome::Loaded) << report.problem;
    EXPECT_EQ(data.currencyData.coin, 321);
    EXPECT_EQ(data.itemStatsData.ItemStats[0], "hair-1");
    EXPECT_EQ(data.itemStatsData.ItemStats[1], "") << "the slot past the budget is left empty";
    EXPECT_TRUE(Log::Contains("itemStatsData.ItemStats holds more text than a save may keep; 1 slots are left empty.",
                              LogLevel::Warning));

    ASSERT_TRUE(BinaryDataManager::SaveData(data, "data.tolvo"));
    EXPECT_LE(ReadBytes(save()).size(), engine::AtomicFile::kDefaultMaxRead);
    TamselLocalData again = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo", &report);
    EXPECT_EQ(report.outcome, Outcome::Loaded) << report.problem;
    EXPECT_EQ(again.currencyData.coin, 321);
    EXPECT_TRUE(Damaged().empty());
}

TEST_F(BinaryDataManagerTest, ASaveOverTheReadLimitNeverReplacesTheFile) {
    ASSERT_TRUE(BinaryDataManager::SaveData(Defaults(), "data.tolvo"));
    const std::string before = ReadBytes(save());
    TamselLocalData huge = Defaults();
    // Three ids of 26,214,400 bytes make 78,643,200 bytes, more than the reader takes. SaveData
    // has to refuse on the size of the result, before the file on disk is touched.
    huge.itemRoomUnlocksData.ItemIds.assign(3, std::string(25u << 20, 'x'));
    Log::ClearCaptured();
    EXPECT_FALSE(BinaryDataManager::SaveData(huge, "data.tolvo"));
    EXPECT_EQ(ReadBytes(save()), before);
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"data.tolvo"});
    auto lines = Log::Captured();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].level, LogLevel::Error);
    EXPECT_NE(lines[0].text.find("The save file " + save().string() + " was not written"), std::string::npos)
        << lines[0].text;
}

TEST_F(BinaryDataManagerTest, ADamagedFileThatCannotBeMovedIsNeverWrittenOver) {
    // Takes the place of the move and reports that it failed.
    BinaryDataManager::SetMoveAsideHookForTesting([](auto&, auto&) { return false; });
    WriteBytes(save(), "damaged bytes");
    BinaryDataManager::LoadReport report;
    TamselLocalData data = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo", &report);
    EXPECT_EQ(report.outcome, Outcome::KeptDamaged);
    // MustNotWrite tells the caller to hold back its saves: the game has the defaults in memory,
    // and writing them would destroy the one copy of the damaged file.
    EXPECT_TRUE(report.MustNotWrite());
    EXPECT_FALSE(report.written);
    EXPECT_EQ(ToJson(data), ToJson(Defaults()));
    EXPECT_EQ(ReadBytes(save()), "damaged bytes");
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"data.tolvo"});
    EXPECT_TRUE(Log::Contains("could not be moved", LogLevel::Error));
}

TEST_F(BinaryDataManagerTest, ReadableFilesWithOddValuesLoadWithWarningsNamingTheKeys) {
    // A string where a number belongs and an id of -1 both end as 0, and a list of one entry is
    // filled up to 27 with its first entry kept. The unknown key somethingNew is passed over in
    // silence, which is why three warnings are expected and not four.
    WriteBytes(save(), Envelope(R"({"sessionCount":"five","currencyData":{"coin":250},"userData":{"CharacterId":-1},)"
                                R"("itemStatsData":{"ItemStats":["a"]},"somethingNew":true})"));
    BinaryDataManager::LoadReport report;
    TamselLocalData data = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo", &report);
    EXPECT_EQ(report.outcome, Outcome::Loaded);
    EXPECT_EQ(data.currencyData.coin, 250);
    EXPECT_EQ(data.sessionCount, 0);
    EXPECT_EQ(data.userData.CharacterId, 0);
    EXPECT_EQ(data.itemStatsData.ItemStats.size(), 27u);
    EXPECT_EQ(data.itemStatsData.ItemStats[0], "a");
    EXPECT_EQ(report.warnings.size(), 3u);
    for (const char* key : {"sessionCount", "userData.CharacterId", "itemStatsData.ItemStats"})
        EXPECT_TRUE(Log::Contains(std::string(": ") + key + " ", LogLevel::Warning)) << key;
    EXPECT_TRUE(Damaged().empty());
}

TEST_F(BinaryDataManagerTest, ACrashBetweenTheTemporaryWriteAndTheRenameKeepsTheOldSave) {
    TamselLocalData old = Defaults();
    old.currencyData.coin = 777;
    ASSERT_TRUE(BinaryDataManager::SaveData(old, "data.tolvo"));
    // The crash is played in a child process, so the hook and the sudden exit leave the parent's
    // state alone. When the hook runs, the temporary file has been written and the rename has not
    // happened.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // _exit ends the process without destructors or exit handlers, so the child cannot clean
        // up the folder the parent still reads.
        engine::AtomicFile::SetBeforeRenameHookForTesting([](auto&, auto&) -> bool { _exit(0); });
        TamselLocalData next = Defaults();
        next.currencyData.coin = 1;
        BinaryDataManager::SaveData(next, "data.tolvo");
        // Reached if the hook did not end the process; status 1 then fails the parent's check, so
        // a save that went through cannot pass for a crash.
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    BinaryDataManager::LoadReport report;
    TamselLocalData read = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo", &report);
    EXPECT_EQ(report.outcome, Outcome::Loaded);
    EXPECT_EQ(read.currencyData.coin, 777);
}

TEST_F(BinaryDataManagerTest, FileNamesMustStayInsideTheDataFolder) {
    for (const char* name : {"../data.tolvo", "/tmp/data.tolvo", ""}) {
        BinaryDataManager::LoadReport report;
        // A refused name still gives a usable root with the defaults, but nothing is written to
        // disk for it.
        TamselLocalData data = BinaryDataManager::LoadData<TamselLocalData>(name, &report);
        EXPECT_EQ(report.outcome, Outcome::InvalidName) << name;
        EXPECT_EQ(ToJson(data), ToJson(Defaults()));
        EXPECT_FALSE(BinaryDataManager::SaveData(data, name)) << name;
    }
    // ../data.tolvo would land here, one level above the data folder.
    EXPECT_FALSE(std::filesystem::exists(temp.Path().parent_path() / "data.tolvo"));
    EXPECT_TRUE(temp.Entries().empty());
    EXPECT_EQ(BinaryDataManager::PathFile("data.tolvo"), temp.Path().string() + "/data.tolvo");
}
