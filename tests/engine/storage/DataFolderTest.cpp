#include "engine/storage/DataFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Log.h"
#include "tests/engine/storage/TempFolder.h"

using engine::DataFolder;
using engine::Log;
using storage_test::TempFolder;

TEST(DataFolder, ResolvesOnlyShortPathsInsideTheFolder) {
    TempFolder temp;
    DataFolder::SetPath(temp.Path());
    const struct {
        std::string path;
        bool accepted;
    } cases[] = {
        {"data.tolvo", true},
        {"logs/events.jsonl", true},
        {"..data", true},  // a name that starts with dots is still a name
        {"...", true},
        {"", false},
        {"/etc/passwd", false},
        {"//server/share", false},
        {"..", false},
        {"../data.tolvo", false},
        {"a/../../b", false},
        {"logs/..", false},
        {".", false},
        {"./data.tolvo", false},
        {"a//b", false},
        {"logs/", false},
        {"..\\data.tolvo", false},
        {"a\\b", false},
        {std::string("data\0.tolvo", 11), false},
    };
    for (const auto& c : cases) {
        auto resolved = DataFolder::Resolve(c.path);
        EXPECT_EQ(resolved.has_value(), c.accepted) << "\"" << c.path << "\"";
        if (resolved) {
            EXPECT_EQ(*resolved, temp.Path() / c.path) << c.path;
            auto relative = resolved->lexically_relative(temp.Path());
            EXPECT_FALSE(relative.empty() || *relative.begin() == "..") << c.path;
        }
    }
}

TEST(DataFolder, IsCreatedOnFirstUse) {
    TempFolder temp;
    auto folder = temp / "nested/deeper/tamsel";
    DataFolder::SetPath(folder);
    EXPECT_FALSE(std::filesystem::exists(folder));
    EXPECT_EQ(DataFolder::Path(), folder);
    EXPECT_TRUE(std::filesystem::is_directory(folder));
    // Resolve reaches the folder too, so a file can be written straight away.
    auto file = DataFolder::Resolve("data.tolvo");
    ASSERT_TRUE(file);
    EXPECT_EQ(file->parent_path(), folder);
}

TEST(DataFolder, DefaultFollowsXdgDataHomeThenHome) {
    const struct {
        const char* xdg;  // null: unset
        const char* home;
        const char* expected;
    } cases[] = {
        {"/xdg/data", "/home/ann", "/xdg/data/tamsel"},
        {"relative/data", "/home/ann", "/home/ann/.local/share/tamsel"},  // XDG says: ignore it
        {"", "/home/ann", "/home/ann/.local/share/tamsel"},
        {nullptr, "/home/bob", "/home/bob/.local/share/tamsel"},
    };
    for (const auto& c : cases) {
        if (c.xdg) setenv("XDG_DATA_HOME", c.xdg, 1);
        else unsetenv("XDG_DATA_HOME");
        setenv("HOME", c.home, 1);
        EXPECT_EQ(DataFolder::DefaultPath(), std::filesystem::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataFolder, EmptyOverrideGoesBackToTheDefault) {
    TempFolder temp;
    setenv("XDG_DATA_HOME", (temp / "xdg").c_str(), 1);
    DataFolder::SetPath(temp / "override");
    EXPECT_EQ(DataFolder::Path(), temp / "override");
    DataFolder::SetPath("");
    EXPECT_EQ(DataFolder::Path(), temp / "xdg" / "tamsel");
    EXPECT_TRUE(std::filesystem::is_directory(temp / "xdg" / "tamsel"));
}

TEST(DataFolder, AFolderThatCannotBeCreatedIsReportedOncePerPath) {
    TempFolder temp;
    storage_test::WriteBytes(temp / "file", "a file where folders should go");
    Log::StartCapture();
    Log::ClearCaptured();
    auto previous = Log::SetSink([](engine::LogLevel, std::string_view) {});
    const auto first = temp / "file" / "tamsel";
    const auto second = temp / "file" / "other";
    for (const auto& path : {first, second, first}) {
        DataFolder::SetPath(path);
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(DataFolder::Path(), path);
            EXPECT_EQ(DataFolder::Resolve("data.tolvo"), path / "data.tolvo");
        }
    }
    EXPECT_EQ(Log::Count("Could not create the data folder"), 2);
    EXPECT_EQ(Log::Count(first.string()), 1);
    EXPECT_EQ(Log::Count(second.string()), 1);
    Log::SetSink(previous);
    Log::StopCapture();
}
