// Building a level through the play-time builder against reading the same bytes, in the same run:
// a synthetic level of 20,000 cells and 500 objects, and the largest campaign level once there are
// any. Both through the shipped "PlayLevelAsset" scene and its catalogue.
// Target: the build takes at most 5 times as long as the read; "target_ratio" is ratio / 5.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/Engine.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/di/Container.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "flow/level_builder/MapEditorAssetsManager.h"
#include "flow/level_builder/TestPlayMapLoader.h"
#include "flow/level_builder/UniqueId.h"
#include "flow/level_format/LevelFileFormat.h"
#include "flow/properties/PrefabProperties.h"
#include "foundation/audio/MusicController.h"
#include "foundation/effects/BackgroundController.h"

namespace {

using namespace MapEditor::SavesSystem;
using Clock = std::chrono::steady_clock;
constexpr double kTargetRatio = 5.0;

// Filled by OpenLevelScene. The pointers are borrowed from objects of the running engine, so they
// must not be used after Shutdown. The starter is the root that carries the loader; built objects
// become its children, which is how MeasureBuild finds them again.
struct Level {
    MapEditor::TestPlay::TestPlayMapLoader* loader = nullptr;
    MapEditor::MapEditorAssetsManager* catalogue = nullptr;
    engine::GameObject* starter = nullptr;
    engine::di::Container container;
};

// The shipped level scene, with the catalogue loaded and the loader injected.
bool OpenLevelScene(Level& level) {
    // Messages below error level stay off the console, so printing them does not add to the timed
    // build.
    engine::Log::SetConsoleLevel(engine::LogLevel::Error);
    engine::EngineOptions options;
    options.headless = true;
    options.fixedDt = 0.02f;
    options.dataDir = (std::filesystem::temp_directory_path() / "woodhew-bench-level").string();
    if (!engine::Engine::Get().Init(options)) return false;
    engine::physics::Install(engine::Engine::Get());
    std::string error;
    if (!engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) return false;
    // Both services must be bound before the scene's roots are injected below, since injection
    // draws on this container.
    auto& services = engine::GameObject::Create("Services");
    level.container.Bind<Game::Graphics::BackgroundController>().FromInstance(&services.AddComponent<Game::Graphics::BackgroundController>());
    level.container.Bind<Core::Audio::MusicController>().FromInstance(&services.AddComponent<Core::Audio::MusicController>());
    // Additive loading leaves the scene that holds the services in place. The frame after it lets
    // the load take effect before the scene is looked up by name.
    engine::SceneManager::Get().LoadScene("PlayLevelAsset", engine::LoadSceneMode::Additive);
    engine::Engine::Get().Step();
    engine::Scene* scene = engine::SceneManager::Get().GetSceneByName("PlayLevelAsset");
    if (!scene) return false;
    // Only root objects are searched. Loader and catalogue may sit on the same root or on
    // different ones, and if several roots carry one, the last found is used.
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        level.container.InjectGameObject(*root);
        if (auto* loader = root->GetComponent<MapEditor::TestPlay::TestPlayMapLoader>()) {
            level.loader = loader;
            level.starter = root;
        }
        if (auto* catalogue = root->GetComponent<MapEditor::MapEditorAssetsManager>()) level.catalogue = catalogue;
    }
    // Loading the catalogue takes frames, so up to 20 are stepped, stopping as soon as it reports
    // that it has finished. Without a catalogue the loop ends at once and the result is false.
    for (int i = 0; i < 20 && level.catalogue && !level.catalogue->FinishedLoading(); ++i) engine::Engine::Get().Step();
    return level.loader && level.catalogue && level.catalogue->FinishedLoading();
}

// 20,000 cells over the ground and decoration layers in the catalogue's tiles, 500 objects of its
// templates with the properties they declare.
MapSaveData SyntheticLevel(const MapEditor::MapEditorAssetsManager& catalogue) {
    std::vector<std::string> tiles;
    for (const auto& tile : catalogue.Tiles())
        if (tile) tiles.push_back(tile->name());
    MapSaveData map;
    map.Layers.emplace();
    const int layerCells[] = {4000, 10000, 2000, 4000};  // back, ground, one-way, front
    for (int layer = 0; layer < 4; ++layer) {
        std::vector<TileInfo> infos;
        for (const std::string& name : tiles) infos.push_back({name, std::vector<SerializableVector3Int>{}});
        // Cells go to the tiles in turn and fill rows of 250. Each layer starts 50 rows above the
        // one before, and the largest needs 10,000 / 250 = 40 rows, so layers do not overlap. In
        // layer 1, cell 260 lands at column 10, row 1 + 50 = 51.
        for (int c = 0; c < layerCells[layer]; ++c)
            infos[static_cast<size_t>(c) % infos.size()].Positions->push_back({c % 250, c / 250 + layer * 50, 0});
        map.Layers->push_back({layer, std::move(infos)});
    }
    map.Prefabs.emplace();
    for (int p = 0; p < 500; ++p) {
        const auto& prefab = catalogue.Prefabs()[static_cast<size_t>(p) % catalogue.Prefabs().size()];
        // The saved object names its template by the guid of its UniqueId, which every template
        // here must carry. Objects stand half a unit apart, from x = 0.5 for the first to 250 for
        // the last. Properties stay unset unless the template declares some.
        PrefabInfo info{prefab->GetComponent<Core::UniqueId>()->Guid(), SerializableVector3{p * 0.5f + 0.5f, 2.5f, 0}, std::nullopt};
        if (auto* properties = prefab->GetComponent<Game::Gameplay::Common::PrefabProperties>()) {
            info.Properties.emplace();
            // Each entry is copied into a new object, so the level data shares no entries with the
            // template.
            for (const auto& entry : properties->GetKeyValues())
                info.Properties->push_back(std::make_shared<Game::Gameplay::Common::PrefabPropertiesKeyValue>(*entry));
        }
        map.Prefabs->push_back(std::move(info));
    }
    map.GeneralData = GeneralMapData{0, std::nullopt};
    return map;
}

// Returns the contents of the biggest level file and puts its file name in name. Unreadable and
// empty files are passed over, and the first listed wins a tie. With no usable file the result is
// empty and name is left unchanged.
std::vector<uint8_t> LargestCampaignLevel(std::string& name) {
    std::vector<uint8_t> largest;
    for (const std::string& path : engine::Files::ListFiles(std::string(WOODHEW_CONTENT_DIR) + "/Resources/Levels", ".lmx")) {
        std::optional<std::string> bytes = engine::Files::ReadAll(path);
        if (bytes && bytes->size() > largest.size()) {
            largest.assign(bytes->begin(), bytes->end());
            name = std::filesystem::path(path).filename().string();
        }
    }
    return largest;
}

// Takes its own copy to sort. For an even count it returns the upper of the two middle values:
// with 20 samples, the 11th smallest. An empty list gives 0.
double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// Reads the bytes and builds the read level once per iteration, the two timed apart (the build up
// to the physics world holding its shapes); the objects of one build are destroyed, untimed.
void MeasureBuild(benchmark::State& state, Level& level, const std::vector<uint8_t>& bytes) {
    LevelFileFormat format;
    // The benchmark's own time covers read and build together, so each part is also sampled with a
    // separate clock.
    std::vector<double> reads, builds;
    for (auto _ : state) {
        auto t0 = Clock::now();
        MapSaveData map = format.Read(bytes, "level.lmx");
        auto t1 = Clock::now();
        // The map is read anew in every iteration, so each build starts from freshly read data.
        level.loader->LoadFromData(&map);
        // The first query after the build rebuilds the tile colliders and places the new shapes.
        benchmark::DoNotOptimize(engine::Physics2D::OverlapPoint({0.5f, 0.5f}));
        auto t2 = Clock::now();
        reads.push_back(std::chrono::duration<double>(t1 - t0).count());
        builds.push_back(std::chrono::duration<double>(t2 - t1).count());
        state.PauseTiming();
        // The list is copied first because destroying a child changes the parent's own list.
        // Removing the objects and stepping a frame keeps one build from adding to the next one's
        // cost.
        std::vector<engine::Transform*> built = level.starter->transform().children();
        for (engine::Transform* t : built) engine::DestroyImmediate(&t->gameObject());
        engine::Engine::Get().Step();
        state.ResumeTiming();
    }
    // A median keeps a single slow iteration, such as a cold first one, from shifting the ratio.
    const double read = Median(reads), build = Median(builds);
    state.counters["file_kB"] = static_cast<double>(bytes.size()) / 1e3;
    state.counters["read_ms"] = read * 1e3;
    state.counters["build_ms"] = build * 1e3;
    state.counters["ratio_to_read"] = build / read;
    // A value of 1 or less meets the target: a 10 ms read and a 40 ms build give a ratio of 4 and
    // 0.8 here.
    state.counters["target_ratio"] = build / read / kTargetRatio;
}

void BM_BuildSyntheticLevel(benchmark::State& state) {
    Level level;
    if (!OpenLevelScene(level)) {
        state.SkipWithError("the level scene or its catalogue did not load");
        return;
    }
    // Checked before the synthetic level is made, which divides by these counts.
    if (level.catalogue->Tiles().empty() || level.catalogue->Prefabs().empty()) {
        state.SkipWithError("the catalogue has no tiles (label \"Tile\") or no templates yet");
        engine::Engine::Get().Shutdown();
        return;
    }
    // Written once, outside the timed loop, so the synthetic level goes through the same read and
    // build path as a file from disk.
    std::vector<uint8_t> bytes = LevelFileFormat().Write(SyntheticLevel(*level.catalogue));
    MeasureBuild(state, level, bytes);
    engine::Engine::Get().Shutdown();
}
// The fixed count gives each median 20 samples, however long one build takes.
BENCHMARK(BM_BuildSyntheticLevel)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BuildLargestCampaignLevel(benchmark::State& state) {
    std::string name;
    // The file is picked before the engine starts, so a run without level files can skip with
    // nothing to shut down.
    std::vector<uint8_t> bytes = LargestCampaignLevel(name);
    if (bytes.empty()) {
        state.SkipWithError("no campaign level files yet");
        return;
    }
    Level level;
    if (!OpenLevelScene(level)) {
        state.SkipWithError("the level scene or its catalogue did not load");
        return;
    }
    // The label shows which file was measured, since the largest one can change as levels are
    // added.
    state.SetLabel(name);
    MeasureBuild(state, level, bytes);
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_BuildLargestCampaignLevel)->Unit(benchmark::kMillisecond)->Iterations(20);

}  // namespace
