#include "engine/storage/AtomicFile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <set>
#include <thread>
#include <vector>

#include "tests/engine/storage/TempFolder.h"

using engine::AtomicFile;
using storage_test::ReadBytes;
using storage_test::TempFolder;
using storage_test::WriteBytes;

namespace {

class AtomicFileTest : public ::testing::Test {
protected:
    void TearDown() override { AtomicFile::SetBeforeRenameHookForTesting(nullptr); }
    TempFolder temp;
};

}  // namespace

TEST_F(AtomicFileTest, WritesAndReplacesWholeContent) {
    auto file = temp / "save.bin";
    std::string error;
    ASSERT_TRUE(AtomicFile::Write(file, "a long first content", &error)) << error;
    EXPECT_EQ(ReadBytes(file), "a long first content");
    ASSERT_TRUE(AtomicFile::Write(file, "short", &error)) << error;
    EXPECT_EQ(ReadBytes(file), "short");
    ASSERT_TRUE(AtomicFile::Write(file, std::string("\0\xff\n", 3), &error)) << error;
    EXPECT_EQ(ReadBytes(file), std::string("\0\xff\n", 3));
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"save.bin"}) << "no temporary file is left";
    EXPECT_EQ(AtomicFile::ReadAll(file), std::string("\0\xff\n", 3));
}

TEST_F(AtomicFileTest, FailedRenameKeepsTheOldFileAndRemovesTheTemporary) {
    auto file = temp / "save.bin";
    WriteBytes(file, "old content");
    AtomicFile::SetBeforeRenameHookForTesting([](auto&, auto&) { return false; });
    std::string error;
    EXPECT_FALSE(AtomicFile::Write(file, "new content", &error));
    EXPECT_NE(error.find("rename"), std::string::npos) << error;
    EXPECT_EQ(ReadBytes(file), "old content");
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"save.bin"});
}

TEST_F(AtomicFileTest, RealFailuresAreReportedAndLeaveNothingBehind) {
    std::string error;
    // A folder that does not exist: the temporary file cannot be made.
    EXPECT_FALSE(AtomicFile::Write(temp / "missing/save.bin", "x", &error));
    EXPECT_NE(error.find("save.bin"), std::string::npos) << error;

    // A non-empty folder stands where the file should go: the rename itself fails.
    std::filesystem::create_directories(temp / "save.bin" / "inside");
    error.clear();
    EXPECT_FALSE(AtomicFile::Write(temp / "save.bin", "x", &error));
    EXPECT_FALSE(error.empty());
    EXPECT_TRUE(std::filesystem::is_directory(temp / "save.bin" / "inside"));
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"save.bin"});
}

TEST_F(AtomicFileTest, CrashBetweenTemporaryWriteAndRenameLeavesTheOldFile) {
    auto file = temp / "save.bin";
    WriteBytes(file, "old content");
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The process dies at the worst moment: the new bytes are on disk, the rename not done.
        AtomicFile::SetBeforeRenameHookForTesting([](auto&, auto&) -> bool { _exit(0); });
        AtomicFile::Write(file, "new content");
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);

    EXPECT_EQ(ReadBytes(file), "old content");
    auto entries = temp.Entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_EQ(entries[0].rfind(AtomicFile::TempPrefix(file), 0), 0u) << entries[0];

    // The next successful write clears the leftover.
    ASSERT_TRUE(AtomicFile::Write(file, "next content"));
    EXPECT_EQ(ReadBytes(file), "next content");
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"save.bin"});
}

TEST_F(AtomicFileTest, ReadAllRefusesWhatIsNotAWholeRegularFile) {
    std::string error;
    EXPECT_FALSE(AtomicFile::ReadAll(temp / "missing", &error));
    EXPECT_NE(error.find("missing"), std::string::npos);

    EXPECT_FALSE(AtomicFile::ReadAll(temp.Path(), &error));
    EXPECT_NE(error.find("Not a regular file"), std::string::npos) << error;

    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);
    EXPECT_FALSE(AtomicFile::ReadAll(temp / "fifo", &error)) << "a FIFO must neither hang nor be read";

    WriteBytes(temp / "big", std::string(100, 'x'));
    EXPECT_FALSE(AtomicFile::ReadAll(temp / "big", &error, 99));
    EXPECT_NE(error.find("larger than 99"), std::string::npos) << error;
    EXPECT_EQ(AtomicFile::ReadAll(temp / "big", &error, 100), std::string(100, 'x'));
}

// A caller sets a file aside only for what it holds, never because it could not be opened.
TEST_F(AtomicFileTest, ReadAllSaysWhyItGaveNothing) {
    using Failure = AtomicFile::ReadFailure;
    WriteBytes(temp / "big", std::string(100, 'x'));
    ASSERT_EQ(mkfifo((temp / "fifo").c_str(), 0600), 0);
    const struct {
        std::filesystem::path file;
        std::size_t limit;
        Failure failure;
    } cases[] = {
        {temp / "big", 100, Failure::None},
        {temp / "missing", 100, Failure::Unreadable},
        {temp.Path(), 100, Failure::NotRegular},
        {temp / "fifo", 100, Failure::NotRegular},
        {temp / "big", 99, Failure::TooLarge},
    };
    for (const auto& c : cases) {
        auto failure = Failure::TooLarge;
        auto bytes = AtomicFile::ReadAll(c.file, nullptr, c.limit, &failure);
        EXPECT_EQ(failure, c.failure) << c.file << " " << c.limit;
        EXPECT_EQ(bytes.has_value(), c.failure == Failure::None) << c.file;
    }
}

TEST_F(AtomicFileTest, DamagedFilesAreKeptUnderFreshNamesAndNeverOverwritten) {
    auto file = temp / "prefs.db";
    auto first = AtomicFile::DamagedName(file);
    EXPECT_EQ(first.parent_path(), temp.Path());
    const std::string name = first.filename().string();
    ASSERT_EQ(name.rfind("prefs.db.damaged-", 0), 0u) << name;
    EXPECT_EQ(name.size(), std::string("prefs.db.damaged-YYYYmmdd-HHMMSS").size()) << name;

    WriteBytes(file, "first damaged");
    std::string why;
    ASSERT_TRUE(AtomicFile::MoveAside(file, first, &why)) << why;
    EXPECT_EQ(ReadBytes(first), "first damaged");

    // A second damage within the same second gets its own name; moving onto a taken name fails.
    WriteBytes(file, "second damaged");
    EXPECT_FALSE(AtomicFile::MoveAside(file, first, &why));
    EXPECT_FALSE(why.empty());
    EXPECT_EQ(ReadBytes(first), "first damaged");
    auto second = AtomicFile::DamagedName(file);
    const std::string secondName = second.filename().string();
    if (secondName.size() == name.size()) {
        // The clock reached the next second: a fresh time stamp of its own.
        EXPECT_EQ(secondName.rfind("prefs.db.damaged-", 0), 0u) << secondName;
        EXPECT_NE(secondName, name);
    } else {
        EXPECT_EQ(secondName, name + "-2");
    }
    ASSERT_TRUE(AtomicFile::MoveAside(file, second, &why)) << why;
    EXPECT_EQ(ReadBytes(second), "second damaged");
    EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(AtomicFileTest, WritersOnSeveralThreadsNeverSpoilEachOthersWrites) {
    auto file = temp / "save.bin";
    ASSERT_TRUE(AtomicFile::Write(file, "first"));
    constexpr int kThreads = 4;
    constexpr int kWrites = 100;
    std::atomic<int> failures{0};
    std::vector<std::string> errors(kThreads);
    std::set<std::string> written;
    for (int t = 0; t < kThreads; ++t)
        for (int i = 0; i < kWrites; ++i) written.insert("thread " + std::to_string(t) + " write " + std::to_string(i));
    {
        std::vector<std::jthread> writers;
        for (int t = 0; t < kThreads; ++t)
            writers.emplace_back([&, t] {
                for (int i = 0; i < kWrites; ++i) {
                    std::string error;
                    if (!AtomicFile::Write(file, "thread " + std::to_string(t) + " write " + std::to_string(i), &error)) {
                        ++failures;
                        errors[static_cast<std::size_t>(t)] = error;
                    }
                }
            });
    }
    EXPECT_EQ(failures.load(), 0) << errors[0] << errors[1] << errors[2] << errors[3];
    EXPECT_EQ(written.count(ReadBytes(file)), 1u) << "the file holds one whole write: " << ReadBytes(file);
    EXPECT_EQ(temp.Entries(), std::vector<std::string>{"save.bin"});
}
