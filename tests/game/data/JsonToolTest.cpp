#include "game/data/JsonTool.h"

#include <gtest/gtest.h>

#include <sstream>

#include "engine/core/Log.h"
#include "engine/storage/DataFolder.h"
#include "game/data/TamselLocalData.h"
#include "tests/engine/storage/TempFolder.h"

using Okv::BinaryData::TamselLocalData;
using Okv::Common::JsonTool;

namespace {

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::string line;
    std::istringstream in(text);
    while (std::getline(in, line)) lines.push_back(line);
    return lines;
}

}  // namespace

TEST(JsonTool, FormatJsonReindentsOutsideStringsOnly) {
    const struct {
        const char* what;
        const char* compact;
        const char* formatted;
    } cases[] = {
        {"nesting", R"({"a":{"b":1},"c":[true,null]})",
         "{\n    \"a\": {\n        \"b\": 1\n    },\n    \"c\": [\n        true,\n        null\n    ]\n}"},
        {"brackets, commas and colons in a string", R"({"a":"{x}[y],z:w"})", "{\n    \"a\": \"{x}[y],z:w\"\n}"},
        {"a quote escaped by one backslash", R"({"a":"say \"hi\", {ok}","b":1})",
         "{\n    \"a\": \"say \\\"hi\\\", {ok}\",\n    \"b\": 1\n}"},
        {"an escaped backslash just before the closing quote", R"({"a":"dir\\","b":[1]})",
         "{\n    \"a\": \"dir\\\\\",\n    \"b\": [\n        1\n    ]\n}"},
        {"three backslashes: an escaped backslash, then an escaped quote", R"({"a":"x\\\",y"})",
         "{\n    \"a\": \"x\\\\\\\",y\"\n}"},
        {"an empty array is three lines", R"({"a":[]})", "{\n    \"a\": [\n        \n    ]\n}"},
        {"an empty object too", R"({})", "{\n    \n}"},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonTool::FormatJson(c.compact), c.formatted) << c.what;
}

TEST(JsonTool, FormatJsonKeepsItsMarginOnUnbalancedInput) {
    EXPECT_EQ(JsonTool::FormatJson("}]{"), "\n}\n]{\n    ");
}

TEST(JsonTool, TheFirstLaunchFileBeginsAsExpected) {
    TamselLocalData data;
    data.SetupDefault();
    std::string text = JsonTool::SerializeObject(data);
    const std::string begin =
        "{\n"
        "    \"isDressUpMask\": false,\n"
        "    \"sessionCount\": 0,\n"
        "    \"currencyData\": {\n"
        "        \"coin\": 100\n"
        "    },\n"
        "    \"userData\": {\n"
        "        \"CurrentChapter\": 0,\n";
    EXPECT_EQ(text.substr(0, begin.size()), begin);
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '}') << "no line end after the last brace";
    EXPECT_EQ(text.find('\r'), std::string::npos);
    EXPECT_GT(text.size(), 127u) << "several kilobytes, so its length prefix takes more than one byte";

    // An empty unlock list: key line at sixteen spaces, a line of twenty, the bracket at sixteen.
    auto lines = Lines(text);
    bool found = false;
    for (std::size_t i = 0; i + 2 < lines.size(); ++i)
        if (lines[i] == std::string(16, ' ') + "\"ItemUnlockStats\": [") {
            EXPECT_EQ(lines[i + 1], std::string(20, ' '));
            EXPECT_EQ(lines[i + 2], std::string(16, ' ') + "]");
            found = true;
        }
    EXPECT_TRUE(found);
    for (const auto& line : lines) {
        std::size_t spaces = line.find_first_not_of(' ');
        if (spaces == std::string::npos) spaces = line.size();
        EXPECT_EQ(spaces % 4, 0u) << "[" << line << "]";
    }
}

TEST(JsonTool, AnEmptyListReadsBackEmpty) {
    TamselLocalData data;
    data.SetupDefault();
    data.itemRoomUnlocksData.ItemIds = {"x"};
    ASSERT_TRUE(JsonTool::DeserializeOnto("{\n    \"itemRoomUnlocksData\": {\n        \"ItemIds\": [\n            \n        ]\n    }\n}", data));
    EXPECT_TRUE(data.itemRoomUnlocksData.ItemIds.empty());
}

TEST(JsonTool, TextThatIsNotAJsonObjectIsRefusedAndLeavesTheObjectAlone) {
    for (const char* text : {"", "{", "[1,2]", "42", "{\"a\":1} trailing", "{\"a\":\"\xff\"}"}) {
        TamselLocalData data;
        data.SetupDefault();
        data.sessionCount = 9;
        std::string error;
        EXPECT_FALSE(JsonTool::DeserializeOnto(text, data, &error)) << text;
        EXPECT_FALSE(error.empty());
        EXPECT_EQ(data.sessionCount, 9);
        EXPECT_THROW(JsonTool::DeserializeObject<TamselLocalData>(text), std::invalid_argument) << text;
    }
}

TEST(JsonTool, DeserializeObjectStartsARootFromItsDefaults) {
    auto data = JsonTool::DeserializeObject<TamselLocalData>(R"({"sessionCount":4})");
    EXPECT_EQ(data.sessionCount, 4);
    EXPECT_EQ(data.currencyData.coin, 100);
    EXPECT_EQ(data.designHouseData.roomDatas.size(), 6u);
}

TEST(JsonTool, InvalidUtf8IsReplacedRatherThanThrownWhenWriting) {
    TamselLocalData data;
    data.SetupDefault();
    data.itemRoomUnlocksData.ItemIds = {"bad \xff byte"};
    std::string text;
    ASSERT_NO_THROW(text = JsonTool::SerializeObject(data));
    EXPECT_NE(text.find("bad \xef\xbf\xbd byte"), std::string::npos);
}

TEST(JsonTool, SaveJsonStaysInsideTheDataFolder) {
    storage_test::TempFolder temp;
    engine::DataFolder::SetPath(temp.Path());
    engine::Log::StartCapture();
    engine::Log::ClearCaptured();
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    EXPECT_TRUE(JsonTool::CreateJsonFile("catalogs/outfits", "{}"));
    EXPECT_EQ(storage_test::ReadBytes(temp / "catalogs/outfits.json"), "{}");
    EXPECT_TRUE(JsonTool::SaveJson("catalogs/outfits", "[]"));
    EXPECT_EQ(storage_test::ReadBytes(temp / "catalogs/outfits.json"), "[]");
    EXPECT_FALSE(JsonTool::SaveJson("../outside", "{}"));
    EXPECT_FALSE(std::filesystem::exists(temp.Path().parent_path() / "outside.json"));
    EXPECT_TRUE(engine::Log::Contains("../outside.json", engine::LogLevel::Error));
    engine::Log::SetSink({});
}

// The budget's cost of a string bounds what the string adds to the written save as a list item
// at the deepest level, whatever bytes it holds.
TEST(JsonTool, TheWrittenCostOfAStringBoundsWhatItAddsToTheSave) {
    using Okv::Common::JsonFieldReader;
    auto written = [](const std::vector<std::string>& ids) {
        TamselLocalData data;
        data.SetupDefault();
        data.itemUnlocksData.ItemUnlocks[3].ItemUnlockStats = ids;
        return JsonTool::SerializeObject(data).size();
    };
    const std::string cases[] = {
        "", "hair-12", "quote \" and backslash \\", std::string("\x01\x02\x1f\n\t", 5), "bad \xff\xfe bytes",
        "caf\xc3\xa9 \xe2\x82\xac", std::string(1000, '"'), std::string(1000, '\x01'), std::string(1000, '\x80'),
    };
    for (const auto& text : cases) {
        std::size_t added = written({"first", text}) - written({"first"});
        EXPECT_GE(JsonFieldReader::WrittenCost(text), added) << text;
    }
}

TEST(JsonTool, StringsPastTheTextBudgetAreDroppedWithOneWarningAKey) {
    using Okv::Common::JsonFieldReader;
    auto tree = nlohmann::ordered_json::parse(R"({"ids":["a","b","c","d"],"slots":["x","y"],"name":"n"})");
    JsonFieldReader reader(JsonFieldReader::WrittenCost("a") + JsonFieldReader::WrittenCost("b"));
    std::vector<std::string> ids, slots = {"old", "old"};
    std::string name = "default";
    reader.UniqueStrings(tree, "ids", ids);
    reader.FixedStrings(tree, "slots", slots, 2);
    reader.String(tree, "name", name);
    EXPECT_EQ(ids, (std::vector<std::string>{"a", "b"}));
    EXPECT_EQ(slots, (std::vector<std::string>{"", ""}));
    EXPECT_EQ(name, "default");
    EXPECT_EQ(reader.Warnings(), (std::vector<std::string>{
                                     "ids holds more text than a save may keep; 2 ids are dropped.",
                                     "slots holds more text than a save may keep; 2 slots are left empty.",
                                     "name holds more text than a save may keep; the default \"default\" is used.",
                                 }));
}
