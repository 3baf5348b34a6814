// Reading and writing a level-sized stream: about 2 MB holding 50,000 small class records (three
// Int32 members and a short unique string each, in arrays of 500), the shape of a big level file.
// Target: 100 MB/s or more both ways; "target_ratio" is target speed / measured speed.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/nrbf/Reader.h"
#include "engine/nrbf/Writer.h"

namespace {

using namespace engine::nrbf;

constexpr double kTargetMBps = 100.0;

// Builds the graph from the leaves up, because each reference is made from the id an earlier Add
// call returned: a string, its cell, the layer's cell array, the layer, then the outer array as
// root.
Graph LevelLike() {
    Graph g;
    uint32_t lib = g.AddLibrary("Woodhew, Version=1.0.0.0, Culture=neutral, PublicKeyToken=null");
    auto i32 = MemberType::Primitive(PrimitiveType::Int32);
    uint32_t cell = g.AddClass({"MapEditor.SavesSystem.TileCell", lib, {"Asset", "X", "Y", "Z"}, {MemberType::String(), i32, i32, i32}});
    uint32_t layer = g.AddClass({"MapEditor.SavesSystem.LayerInfo", lib, {"Layer", "Tiles"},
                                 {i32, MemberType::Class("MapEditor.SavesSystem.TileCell[]", lib)}});
    const int kLayers = 100, kCells = 500;
    std::vector<Value> layers;
    for (int l = 0; l < kLayers; ++l) {
        std::vector<Value> cells;
        for (int c = 0; c < kCells; ++c) {
            // The number runs on across layers, so no two names are equal: layer 2, cell 3 gives
            // "tile_1003".
            uint32_t name = g.AddString("tile_" + std::to_string(l * kCells + c));
            // Values stand in the order of the class's member names, Asset, X, Y, Z. Cells fill
            // rows of 97, so c = 499 gives X 14 and Y 5.
            cells.push_back(Value::Object(
                g.AddClassObject(cell, {Value::Object(name), Value::Int32(c % 97), Value::Int32(c / 97), Value::Int32(l)})));
        }
        ArrayInfo a;
        a.element = MemberType::Class("MapEditor.SavesSystem.TileCell", lib);
        // Matches the number of values the loop above pushed.
        a.lengths = {kCells};
        uint32_t tiles = g.AddArray(a, std::move(cells));
        layers.push_back(Value::Object(g.AddClassObject(layer, {Value::Int32(l), Value::Object(tiles)})));
    }
    ArrayInfo all;
    all.element = MemberType::Class("MapEditor.SavesSystem.LayerInfo", lib);
    all.lengths = {kLayers};
    g.SetRoot(g.AddArray(all, std::move(layers)));
    return g;
}

void Report(benchmark::State& state, size_t bytes) {
    double mb = static_cast<double>(bytes) / 1e6;
    // This call wants the total over the whole run, while the rate counters below take one
    // iteration's amount and scale it themselves.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
    state.counters["MB/s"] = benchmark::Counter(mb, benchmark::Counter::kIsIterationInvariantRate);
    // The rate is measured speed over target, and kInvert flips it. For 2 MB in 10 ms the rate is
    // 0.02 / 0.01 s = 2, shown as 0.5; 1 or less meets the target.
    state.counters["target_ratio"] =
        benchmark::Counter(mb / kTargetMBps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["stream_MB"] = mb;
}

void BM_ReadLevel(benchmark::State& state) {
    // Built and written before the loop, so only reading is timed.
    std::vector<uint8_t> bytes = Writer().Write(LevelLike());
    Reader reader;
    for (auto _ : state) {
        // The graph dies at the end of each pass, so freeing its objects counts in the read time.
        Graph g = reader.Read(bytes);
        benchmark::DoNotOptimize(g.Objects().data());
    }
    Report(state, bytes.size());
}
BENCHMARK(BM_ReadLevel)->Unit(benchmark::kMillisecond);

void BM_WriteLevel(benchmark::State& state) {
    Graph graph = LevelLike();
    size_t size = 0;
    Writer writer;
    for (auto _ : state) {
        std::vector<uint8_t> bytes = writer.Write(graph);
        // Kept outside the loop because Report needs the stream's size after the vector is gone.
        size = bytes.size();
        benchmark::DoNotOptimize(bytes.data());
    }
    Report(state, size);
}
BENCHMARK(BM_WriteLevel)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
