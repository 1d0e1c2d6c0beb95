// Reads arbitrary bytes as a save file: the MS-NRBF envelope, then the JSON onto a default root.
// Inputs that do not begin with a stream header go straight to the JSON reader, so both layers
// get mutated. Beyond "no crash, no over-read", it checks what loading promises: an envelope that
// is read holds UTF-8 text and reads the same with bytes after it (as a standard reader takes
// both), the fixed shapes hold, and what was loaded writes and reads back to the same root
// without warnings.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "game/data/BinaryDataManager.h"
#include "game/data/JsonTool.h"
#include "game/data/TamselLocalData.h"

using Okv::BinaryData::BinaryDataManager;
using Okv::BinaryData::TamselLocalData;
using Okv::Common::JsonTool;

namespace {

bool IsUtf8(std::string_view s) {
    nlohmann::json j = std::string(s);
    try {
        (void)j.dump();
    } catch (const nlohmann::json::type_error&) {
        return false;
    }
    return true;
}

bool ShapesHold(const TamselLocalData& d) {
    if (d.itemStatsData.ItemStats.size() != 27 || d.itemStatsData.TempItemStats.size() != 27) return false;
    if (d.itemUnlocksData.ItemUnlocks.size() != 27) return false;
    for (int i = 0; i < 27; ++i)
        if (static_cast<int>(d.itemUnlocksData.ItemUnlocks[static_cast<std::size_t>(i)].ItemType) != i) return false;
    if (d.designHouseData.roomDatas.size() != TamselLocalData::kRoomSlotCounts.size()) return false;
    for (std::size_t r = 0; r < d.designHouseData.roomDatas.size(); ++r) {
        const auto& room = d.designHouseData.roomDatas[r];
        if (room.RoomId != static_cast<int>(r)) return false;
        if (room.ItemNames.size() != static_cast<std::size_t>(TamselLocalData::kRoomSlotCounts[r])) return false;
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    std::string error;
    std::string st;
    if (size > 0 && data[0] == 0) {
        auto envelope = BinaryDataManager::DecodeStringData(bytes, &error);
        if (!envelope) {
            if (error.empty()) __builtin_trap();  // a refusal always says why
            return 0;
        }
        if (!IsUtf8(envelope->St)) __builtin_trap();
        std::vector<std::string> warnings;
        auto longer = BinaryDataManager::DecodeStringData(std::string(bytes) + "\x0b\x00 more", &error, &warnings);
        if (!longer || longer->St != envelope->St || warnings.empty()) __builtin_trap();
        st = std::move(envelope->St);
    } else {
        st.assign(bytes);
    }

    (void)JsonTool::FormatJson(st);  // must cope with any text, balanced or not

    TamselLocalData root;
    root.SetupDefault();
    std::vector<std::string> warnings;
    if (!JsonTool::DeserializeOnto(st, root, &error, &warnings)) return 0;
    if (!ShapesHold(root)) __builtin_trap();

    // Write it as the game would, and read the file bytes back.
    std::string file = BinaryDataManager::EncodeStringData(BinaryDataManager::StringData(JsonTool::SerializeObject(root)));
    auto again = BinaryDataManager::DecodeStringData(file, &error);
    if (!again) __builtin_trap();
    TamselLocalData reread;
    reread.SetupDefault();
    std::vector<std::string> rereadWarnings;
    if (!JsonTool::DeserializeOnto(again->St, reread, &error, &rereadWarnings)) __builtin_trap();
    if (!rereadWarnings.empty()) __builtin_trap();
    if (ToJson(reread) != ToJson(root)) __builtin_trap();
    return 0;
}
