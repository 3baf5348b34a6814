// A big level both ways, bytes to records and back: 4 layers of 10,000 cells over 40 tile assets
// and 1,000 placed objects with 4 property entries each (about 1.3 MB). The campaign's level scene
// reads its file in the frame it starts, so reading must stay well inside a loading screen.
// Target: 100 ms or less each way; "target_ratio" is the measured time / target time.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "flow/level_format/LevelFileFormat.h"

namespace {

using namespace MapEditor::SavesSystem;
using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;

constexpr double kTargetMs = 100.0;

MapSaveData BigLevel() {
    MapSaveData map;
    map.Layers.emplace();
    for (int l = 0; l < 4; ++l) {
        std::vector<TileInfo> tiles;
        for (int t = 0; t < 40; ++t) {
            std::vector<SerializableVector3Int> cells;
            for (int c = 0; c < 250; ++c) cells.push_back({c, t, 0});
            tiles.push_back({"tile_" + std::to_string(t), std::move(cells)});
        }
        map.Layers->push_back({l, std::move(tiles)});
    }
    map.Prefabs.emplace();
    for (int p = 0; p < 1000; ++p) {
        std::vector<Game::Gameplay::Common::KeyValuePtr> entries;
        for (const char* key : {"speed", "height", "on", "kind"}) {
            auto e = std::make_shared<KeyValue>();
            e->Key = key;
            e->Value = std::to_string(p % 7);
            entries.push_back(e);
        }
        map.Prefabs->push_back({"template-" + std::to_string(p % 30), SerializableVector3{p * 0.5f, 2, 0}, std::move(entries)});
    }
    map.GeneralData = GeneralMapData{3, "Forest"};
    return map;
}

void Report(benchmark::State& state, size_t bytes) {
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["file_MB"] = static_cast<double>(bytes) / 1e6;
    // Seconds per iteration over the target's seconds.
    state.counters["target_ratio"] = benchmark::Counter(kTargetMs / 1000.0,
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_ReadLevelFile(benchmark::State& state) {
    LevelFileFormat format;
    std::vector<uint8_t> bytes = format.Write(BigLevel());
    for (auto _ : state) {
        MapSaveData map = format.Read(bytes, "big.lmx");
        benchmark::DoNotOptimize(map.Layers->data());
    }
    Report(state, bytes.size());
}
BENCHMARK(BM_ReadLevelFile)->Unit(benchmark::kMillisecond);

void BM_WriteLevelFile(benchmark::State& state) {
    LevelFileFormat format;
    MapSaveData map = BigLevel();
    size_t size = 0;
    for (auto _ : state) {
        std::vector<uint8_t> bytes = format.Write(map);
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, size);
}
BENCHMARK(BM_WriteLevelFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
