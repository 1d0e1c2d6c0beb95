// Goal: writing and reading the default save file each take under 1 ms; a save that holds
// 300,000 unlocked ids is read in well under a second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/RunDataFolder.h"
#include "engine/core/Log.h"
#include "engine/storage/AtomicFile.h"
#include "engine/storage/DataFolder.h"
#include "game/data/BinaryDataManager.h"
#include "game/data/TamselLocalData.h"

using Okv::BinaryData::BinaryDataManager;
using Okv::BinaryData::TamselLocalData;

namespace {

// A fresh data folder for each benchmark, inside the run's own.
struct BenchFolder {
    BenchFolder() {
        static int count = 0;
        path = bench::RunDataFolder::Path() / std::to_string(++count);
        std::filesystem::create_directories(path);
        engine::DataFolder::SetPath(path);
        engine::Log::SetSink([](engine::LogLevel, std::string_view) {});
    }
    ~BenchFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path, ec);
    }
    std::filesystem::path path;
};

TamselLocalData Defaults() {
    TamselLocalData data;
    data.SetupDefault();
    return data;
}

// The whole write: JSON, formatting, the stream, the temporary file, fsync and rename.
void WriteDefaultSave(benchmark::State& state) {
    BenchFolder folder;
    TamselLocalData data = Defaults();
    for (auto _ : state) benchmark::DoNotOptimize(BinaryDataManager::SaveData(data, "data.tolvo"));
}
BENCHMARK(WriteDefaultSave)->Unit(benchmark::kMicrosecond);

// The whole read: the file, the stream, the JSON onto a default root.
void ReadDefaultSave(benchmark::State& state) {
    BenchFolder folder;
    BinaryDataManager::SaveData(Defaults(), "data.tolvo");
    for (auto _ : state) {
        TamselLocalData data = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo");
        benchmark::DoNotOptimize(data.currencyData.coin);
    }
}
BENCHMARK(ReadDefaultSave)->Unit(benchmark::kMicrosecond);

// The same two without the disk, to tell the encoding cost from the file system's.
void EncodeDefaultSave(benchmark::State& state) {
    TamselLocalData data = Defaults();
    for (auto _ : state) {
        std::string bytes = BinaryDataManager::EncodeStringData(
            BinaryDataManager::StringData(Okv::Common::JsonTool::SerializeObject(data)));
        benchmark::DoNotOptimize(bytes.data());
    }
}
BENCHMARK(EncodeDefaultSave)->Unit(benchmark::kMicrosecond);

void DecodeDefaultSave(benchmark::State& state) {
    std::string bytes = BinaryDataManager::EncodeStringData(
        BinaryDataManager::StringData(Okv::Common::JsonTool::SerializeObject(Defaults())));
    for (auto _ : state) {
        auto envelope = BinaryDataManager::DecodeStringData(bytes, nullptr);
        TamselLocalData data = Defaults();
        Okv::Common::JsonTool::DeserializeOnto(envelope->St, data);
        benchmark::DoNotOptimize(data.currencyData.coin);
    }
}
BENCHMARK(DecodeDefaultSave)->Unit(benchmark::kMicrosecond);

// The whole read of a save whose lists hold 300,000 ids between them.
void ReadSaveOf300000Ids(benchmark::State& state) {
    BenchFolder folder;
    TamselLocalData data = Defaults();
    for (int i = 0; i < 150000; ++i) {
        data.itemRoomUnlocksData.ItemIds.push_back("room-item-" + std::to_string(i));
        data.itemUnlocksData.ItemUnlocks[7].ItemUnlockStats.push_back("hair-" + std::to_string(i));
    }
    BinaryDataManager::SaveData(data, "data.tolvo");
    for (auto _ : state) {
        TamselLocalData read = BinaryDataManager::LoadData<TamselLocalData>("data.tolvo");
        benchmark::DoNotOptimize(read.itemRoomUnlocksData.ItemIds.size());
    }
}
BENCHMARK(ReadSaveOf300000Ids)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
