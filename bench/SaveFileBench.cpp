// Goal: writing and reading the default save file each take under 1 ms.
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

}  // namespace

BENCHMARK_MAIN();
