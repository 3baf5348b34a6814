// Building a level file at play time: the catalogue's loading, the tile layers, the objects with
// exactly the file's entries, what is logged and skipped, and when the level starter builds and
// calls back.
#include <gtest/gtest.h>

#include <functional>

#include "engine/core/ContentChecker.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "engine/nrbf/Writer.h"
#include "engine/render/Tilemap.h"
#include "flow/level_builder/LevelStarterFromTextAsset.h"
#include "flow/level_builder/MapEditorAssetsManager.h"
#include "flow/level_builder/MapEditorLayersController.h"
#include "flow/level_builder/TestPlayMapLoader.h"
#include "flow/level_format/LevelFileNames.h"
#include "foundation/audio/MusicController.h"
#include "foundation/effects/BackgroundController.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "game/flow/LevelTestContent.h"

namespace leveltest {

// Gives the test component its registered name. The tests read speed, started and injected from
// the copies on built objects to see what the builder gave them and when.
WOODHEW_TYPE(SpeedReader, "Tests.SpeedReader") {}

namespace {

using namespace MapEditor::SavesSystem;
using engine::render::Tilemap;
using MapEditor::MapEditorAssetsManager;
using MapEditor::MapEditorLayersController;

// Holds a loaded level scene and pointers to the parts that build it. A test calls Load first,
// since the pointers are null until then, and usually StepUntilCatalogueLoaded next.
class LevelBuilderTest : public LevelContentFixture {
protected:
    void SetUp() override {
        LevelContentFixture::SetUp();
        auto& services = engine::GameObject::Create("Services", scene_);
        // Both services are bound before Load hands the container to the scene, so that they can
        // be injected while it is set up.
        container_.Bind<Game::Graphics::BackgroundController>().FromInstance(
            &services.AddComponent<Game::Graphics::BackgroundController>());
        container_.Bind<Core::Audio::MusicController>().FromInstance(&services.AddComponent<Core::Audio::MusicController>());
    }
    engine::Scene& Load() {
        engine::Scene& scene = LoadLevelScene(&container_);
        starterObject_ = Root(scene, "Starter");
        starter_ = starterObject_->GetComponent<Game::CoreSystems::LevelStarterFromTextAsset>();
        loader_ = starterObject_->GetComponent<MapEditor::TestPlay::TestPlayMapLoader>();
        catalogue_ = Root(scene, "Catalogue")->GetComponent<MapEditorAssetsManager>();
        layers_ = Root(scene, "Layers")->GetComponent<MapEditorLayersController>();
        return scene;
    }
    // Gives the catalogue at most 10 frames. A failed ASSERT in a helper returns from the helper
    // only: the test is marked as failed but carries on.
    void StepUntilCatalogueLoaded() {
        for (int i = 0; i < 10 && !catalogue_->FinishedLoading(); ++i) Step();
        ASSERT_TRUE(catalogue_->FinishedLoading());
    }
    // Looks the layer up by name in the loaded scene on every call, so it works only after Load.
    Tilemap& Map(const char* layer) {
        return *Child(*Root(*engine::SceneManager::Get().GetSceneByName("Level"), "Layers"), layer)->GetComponent<Tilemap>();
    }
    // Built objects are the children of the starter, returned as a separate list in child order.
    // Those already being destroyed are left out.
    std::vector<engine::GameObject*> Built() const {
        std::vector<engine::GameObject*> out;
        for (auto* child : starterObject_->transform().children())
            if (!child->gameObject().IsDestroying()) out.push_back(&child->gameObject());
        return out;
    }
    // The tests compare tiles by pointer, which relies on a path giving the same asset here as it
    // does in the catalogue.
    static engine::render::TileBase* TileAsset(const char* path) {
        return engine::Content::Load<engine::render::TileBase>(path);
    }
    // One tile on the back layer and one mover: what every faulty map below still builds.
    static MapSaveData GoodMap() {
        // Returned by value, so each faulty case spoils a copy of its own.
        MapSaveData map;
        map.Layers = std::vector<LayerInfo>{{0, std::vector<TileInfo>{{"Rock", std::vector<SerializableVector3Int>{{0, 0, 0}}}}}};
        map.Prefabs = std::vector<PrefabInfo>{{kMoverId, SerializableVector3{1, 1, 0}, KeyValues{}}};
        map.GeneralData = GeneralMapData{0, std::nullopt};
        return map;
    }

    engine::di::Container container_;
    engine::GameObject* starterObject_ = nullptr;
    Game::CoreSystems::LevelStarterFromTextAsset* starter_ = nullptr;
    MapEditor::TestPlay::TestPlayMapLoader* loader_ = nullptr;
    MapEditorAssetsManager* catalogue_ = nullptr;
    MapEditorLayersController* layers_ = nullptr;
};

TEST_F(LevelBuilderTest, TheCatalogueSortsByNameAndGoesOnPastAMissingAsset) {
    engine::LogCapture log;
    Load();
    EXPECT_FALSE(catalogue_->FinishedLoading());
    StepUntilCatalogueLoaded();

    std::vector<std::string> names;
    for (const auto& tile : catalogue_->Tiles()) names.push_back(tile->name());
    // Two different files are both called Grass, and both stay in the list. A lookup by name
    // returns the first of them.
    EXPECT_EQ(names, (std::vector<std::string>{"Grass", "Grass", "Rock"}));
    EXPECT_EQ(catalogue_->Tiles()[0].get(), TileAsset("Tiles/More/Grass.asset.json")) << "equal names keep label order";
    EXPECT_EQ(catalogue_->GetTileByName("Grass"), TileAsset("Tiles/More/Grass.asset.json"));
    ASSERT_EQ(catalogue_->TilePalettes().size(), 2u);
    EXPECT_EQ(catalogue_->TilePalettes()[0]->name(), "A");

    // The missing asset costs two error lines but no more: the success line still follows and the
    // other tiles are there.
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Got null asset!"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "(Tiles/Gone.asset.json) is missing"));
    EXPECT_TRUE(log.Contains("Successfully loaded map editor assets!"));

    EXPECT_EQ(catalogue_->GetPrefabByGuid(kMoverId)->name(), "Mover");
    EXPECT_EQ(catalogue_->GetPrefabByGuid(kPlainId)->name(), "Plain");
    ASSERT_NE(catalogue_->GetPrefabByGuid(kFastMoverId), nullptr) << "a template built on another has its own id";
    EXPECT_EQ(catalogue_->GetPrefabByGuid(kFastMoverId)->name(), "FastMover");
    // The id without its first character finds nothing, so ids are matched whole and not by their
    // ending.
    EXPECT_EQ(catalogue_->GetPrefabByGuid(std::string(kMoverId).substr(1)), nullptr);
    // Three of the four are looked up above; the other is the template without an id, which the
    // checker test at the end reports.
    EXPECT_EQ(catalogue_->Prefabs().size(), 4u);
}

TEST_F(LevelBuilderTest, PlayBuildsTilesAndObjectsWithOnlyTheFilesEntries) {
    Load();
    StepUntilCatalogueLoaded();
    Map("Back").SetTile({9, 9, 0}, TileAsset("Tiles/Rock.asset.json"));  // left from an earlier build
    auto* selected = engine::Content::Load<QTools::Modules::ScriptableValues::IntValue>("Data/SelectedLayer.asset.json");
    selected->SetValue(0);  // the editor's look: layer 1 greyed
    // Makes sure the layer really is greyed before the build; otherwise the check for white
    // further down would pass without the build doing anything.
    ASSERT_NE(Map("Ground").color(), engine::Color::White());

    MapSaveData map;
    // Four placements but three cells: Rock takes (0, 0) and (1, 0), then Grass takes (2, 0) and
    // (0, 0) over again, which leaves Rock only at (1, 0).
    map.Layers = std::vector<LayerInfo>{
        {0, std::vector<TileInfo>{{"Rock", std::vector<SerializableVector3Int>{{0, 0, 0}, {1, 0, 0}}},
                                  {"Grass", std::vector<SerializableVector3Int>{{2, 0, 0}, {0, 0, 0}}}}},
        {1, std::vector<TileInfo>{{"Rock", std::vector<SerializableVector3Int>{{5, 5, 0}}}}}};
    // Four objects that differ in their properties: an entry without the speed, a speed with its
    // type, no properties at all, and another template. Their order gives the indexes used below.
    map.Prefabs = std::vector<PrefabInfo>{
        {kMoverId, SerializableVector3{3, 4, 0}, KeyValues{Entry("label", "file")}},  // no "speed"
        {kMoverId, SerializableVector3{6, 1, 0}, KeyValues{Entry("speed", "2.5", KeyValue::ValueTypes::Float)}},
        {kMoverId, SerializableVector3{7, 1, 0}, std::nullopt},
        {kPlainId, SerializableVector3{1, 1, 0}, KeyValues{Entry("speed", "9")}}};
    map.GeneralData = GeneralMapData{0, std::nullopt};

    int calls = 0;
    bool startedAtCallback = false;
    ASSERT_TRUE(starter_->LoadAndStartLevel(&Asset(map), [&] {
        ++calls;
        // Recorded inside the callback, because by the time the test looks the objects would have
        // started anyway.
        startedAtCallback = !Built().empty() && Built()[0]->GetComponent<SpeedReader>()->started;
    }));
    // The first frame builds, the second calls back, and the two after that show that the callback
    // is not repeated.
    Step();
    EXPECT_EQ(calls, 0) << "the callback waits for the built objects to start";
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(startedAtCallback);
    Step(2);
    EXPECT_EQ(calls, 1);

    Tilemap& back = Map("Back");
    // The four placements fill three cells; a fourth used tile would be the one put at (9, 9)
    // before the build.
    EXPECT_EQ(back.GetUsedTilesCount(), 3) << "cleared first";
    EXPECT_EQ(back.GetTile({0, 0, 0}), TileAsset("Tiles/More/Grass.asset.json")) << "later cells overwrite earlier ones";
    EXPECT_EQ(back.GetTile({1, 0, 0}), TileAsset("Tiles/Rock.asset.json"));
    EXPECT_EQ(Map("Ground").GetTile({5, 5, 0}), TileAsset("Tiles/Rock.asset.json")) << "the first layer of an id";
    // Twin comes after Ground with the same layer id and gets nothing, so tiles are not copied to
    // every layer that matches.
    EXPECT_EQ(Map("Twin").GetUsedTilesCount(), 0);
    EXPECT_EQ(Map("Ground").color(), engine::Color::White()) << "play shows every layer opaque";

    std::vector<engine::GameObject*> built = Built();
    ASSERT_EQ(built.size(), 4u);
    EXPECT_EQ(built[0]->transform().position(), (engine::Vec3{3, 4, 0}));
    // These helpers index the built list, which follows the order of the file: index 1 is the
    // object with speed 2.5.
    auto reader = [&](size_t i) { return built[i]->GetComponent<SpeedReader>(); };
    auto entries = [&](size_t i) {
        return built[i]->GetComponent<Game::Gameplay::Common::PrefabProperties>()->GetKeyValues();
    };
    EXPECT_EQ(reader(0)->speed, 7.5f) << "a key the file lacks gives the code default, not the template's 1";
    // One entry only: the file's "label" is kept and no "speed" is added from the template or from
    // the default.
    ASSERT_EQ(entries(0).size(), 1u);
    EXPECT_EQ(entries(0)[0]->Value, "file");
    EXPECT_EQ(reader(1)->speed, 2.5f);
    EXPECT_TRUE(entries(2).empty()) << "absent properties leave no entries";
    EXPECT_EQ(reader(2)->speed, 7.5f);
    EXPECT_TRUE(reader(0)->injected);
    // A rfind that may only match at position 0 is a test for the beginning, so the name may have
    // something after "Plain".
    EXPECT_EQ(built[3]->name().rfind("Plain", 0), 0u);
}

// Each case breaks one piece of a good map and names the exact log line. The two flags say which
// half survives: tiles and objects are built independently, so losing the layers still leaves the
// object, and the other way round.
TEST_F(LevelBuilderTest, AbsentAndUnknownPiecesAreLoggedAndTheRestIsBuilt) {
    struct Case {
        const char* name;
        std::function<void(MapSaveData&)> spoil;
        std::string message;
        bool tilesBuilt;
        bool objectBuilt;
    };
    // The unknown tile and the unknown template are put in front of the good ones, so the good
    // ones are built only if the loader goes on after a failure.
    const Case cases[] = {
        {"no layers", [](MapSaveData& m) { m.Layers.reset(); }, "layers array is null", false, true},
        {"unknown layer", [](MapSaveData& m) { (*m.Layers)[0].Layer = 7; }, "layer 7 is not defined in map editor scene!", false, true},
        {"no tiles", [](MapSaveData& m) { m.Layers->push_back({1, std::nullopt}); }, "tiles array is null!", true, true},
        {"unknown tile",
         [](MapSaveData& m) { (*m.Layers)[0].Tiles->insert((*m.Layers)[0].Tiles->begin(), TileInfo{"Lava", std::vector<SerializableVector3Int>{{4, 4, 0}}}); },
         "couldn't get tile: Lava", true, true},
        {"no positions", [](MapSaveData& m) { (*m.Layers)[0].Tiles->push_back({"Grass", std::nullopt}); },
         "tile positions array is null!", true, true},
        {"unknown template",
         [](MapSaveData& m) {
             // The message rounds the position to two decimals, so 0.126 becomes 0.13, and then
             // lists the keys one per line in file order, without their values.
             m.Prefabs->insert(m.Prefabs->begin(), PrefabInfo{"no-such-id", SerializableVector3{1.5f, -2.25f, 0.126f},
                                                              KeyValues{Entry("speed", "3"), Entry("label", "x")}});
         },
         "couldn't find prefab with guid: no-such-id; at pos: (1.50, -2.25, 0.13)\nspeed\nlabel", true, true},
        {"no objects", [](MapSaveData& m) { m.Prefabs.reset(); }, "prefabs array is null", true, false},
    };
    Load();
    StepUntilCatalogueLoaded();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Removes the previous case's object at once, so it cannot be counted for this one. Built
        // returns its own list, so destroying the children does not disturb the loop.
        for (engine::GameObject* old : Built()) engine::DestroyImmediate(old);
        MapSaveData map = GoodMap();
        c.spoil(map);
        engine::LogCapture log;
        // Goes straight to the loader, without the file format or the starter. It builds within
        // the call, so no frame is stepped before the checks.
        loader_->LoadFromData(&map);
        bool logged = false;
        // Compares whole messages, so additional text or a wrong rounding fails where a search for
        // a part would pass.
        for (const engine::LogEntry& e : log.Entries()) logged |= e.message == c.message;
        EXPECT_TRUE(logged) << "expected the line: " << c.message;
        EXPECT_EQ(Map("Back").HasTile({0, 0, 0}), c.tilesBuilt);
        EXPECT_EQ(Built().size(), c.objectBuilt ? 1u : 0u);
    }

    // The last case left its Rock tile at (0, 0), so a count of 0 shows that the clearing happens
    // even when there is no data.
    loader_->LoadFromData(nullptr);
    EXPECT_EQ(Map("Back").GetUsedTilesCount(), 0) << "no data: the layers are cleared and nothing is built";
}

// The build happens in the first frame in which both the read level and the loaded catalogue are
// there; the callback in the frame after it.
class LevelStartOrderTest : public LevelBuilderTest, public ::testing::WithParamInterface<bool> {};

TEST_P(LevelStartOrderTest, TheBuildWaitsForTheCatalogueWhicheverComesFirst) {
    const bool catalogueFirst = GetParam();
    Load();
    // Three idle frames after the catalogue is ready show that a long finished catalogue does not
    // change when the build comes.
    if (catalogueFirst) {
        StepUntilCatalogueLoaded();
        Step(3);
    }
    bool called = false;
    ASSERT_TRUE(starter_->LoadAndStartLevel(&Asset(GoodMap()), [&] { called = true; }));
    EXPECT_TRUE(Built().empty()) << "the file is read at once, built later";
    int frames = 0;
    // The frame, counted from the start call, in which the catalogue became ready: 0 if it already
    // was, -1 while it is still unknown.
    int finishedAt = catalogue_->FinishedLoading() ? 0 : -1;
    while (Built().empty() && frames < 10) {
        Step();
        ++frames;
        // Read after the step, so it names the frame that finished the loading. If that is frame
        // 2, the level has to appear in frame 3; with the catalogue first it is 0 and the level
        // appears in frame 1.
        if (finishedAt < 0 && catalogue_->FinishedLoading()) finishedAt = frames;
    }
    ASSERT_EQ(Built().size(), 1u);
    EXPECT_EQ(frames, finishedAt + 1) << "built in the frame after both were there";
    EXPECT_FALSE(called);
    Step();
    EXPECT_TRUE(called);
    // The level counts as pending until the callback has run; after that the starter is idle
    // again.
    EXPECT_FALSE(starter_->LevelPending());
}

// Runs the test once for each order and names the runs, so a failure tells which order broke.
INSTANTIATE_TEST_SUITE_P(Order, LevelStartOrderTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "CatalogueFirst" : "LevelFirst"; });

// Tries three unusable inputs: a file cut short, a file with the wrong root and no file at all.
// Each must return false and fill in the error at once, and leave nothing waiting for a later
// frame.
TEST_F(LevelBuilderTest, ALevelThatCannotBeReadStartsNothingAndSaysWhereItBroke) {
    Load();
    StepUntilCatalogueLoaded();
    engine::TextAsset& whole = Asset(GoodMap());
    // Half of a valid file under the name level_0. The error must carry that name and the byte
    // where reading stopped.
    engine::TextAsset cut("level_0", whole.text().substr(0, whole.text().size() / 2));
    bool called = false;
    std::string error;
    engine::LogCapture log;
    EXPECT_FALSE(starter_->LoadAndStartLevel(&cut, [&] { called = true; }, &error));
    EXPECT_NE(error.find("level_0: "), std::string::npos) << error;
    EXPECT_NE(error.find(" at byte "), std::string::npos) << error;
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to deserialize. Reason: level_0: "));

    // Another record at the root: the caller hears of it too, nothing is thrown.
    engine::nrbf::Graph graph = LevelFileFormat::ToGraph(GoodMap());
    // Moves the root to the general data record inside a valid graph. The bytes written from it
    // can still be read, so it is the type of the root that gets refused and not the format.
    for (uint32_t i = 0; i < graph.Objects().size(); ++i)
        if (graph.At(i).kind == engine::nrbf::ObjectKind::Class && graph.ClassOf(graph.At(i)).name == LevelFileNames::kGeneralMapData)
            graph.SetRoot(i);
    std::vector<uint8_t> general = engine::nrbf::Writer().Write(graph);
    engine::TextAsset notAMap("level_3", std::string(general.begin(), general.end()));
    EXPECT_FALSE(starter_->LoadAndStartLevel(&notAMap, [&] { called = true; }, &error));
    EXPECT_NE(error.find("level_3: the root record is MapEditor.SavesSystem.GeneralMapData"), std::string::npos) << error;

    EXPECT_FALSE(starter_->LoadAndStartLevel(nullptr, [&] { called = true; }, &error));
    EXPECT_FALSE(error.empty());
    // A start that had slipped through would build in the first of these frames and call back in
    // the second, so three are enough to notice it.
    Step(3);
    EXPECT_FALSE(called);
    EXPECT_TRUE(Built().empty());
    EXPECT_FALSE(starter_->LevelPending());
}

TEST_F(LevelBuilderTest, TheCheckerNamesACatalogueTemplateWithoutAnId) {
    // Reads the content folder itself, so this test neither loads the scene nor steps a frame.
    std::vector<engine::ContentProblem> problems = engine::ContentChecker::CheckAll(content_.string());
    std::vector<std::string> lines;
    for (const auto& p : problems) lines.push_back(p.ToString());
    // A problem line is the file, the path inside its JSON and the message. The index counts from
    // zero, so _prefabs/2 is the third template in the list.
    const std::string expected = (content_ / "Scenes/Level.scene.json").string() +
                                 ": /objects/0/components/0/fields/_prefabs/2: catalogue template \"NoId\" has no \"UniqueId\"";
    // The whole line has to match, but other problems in the folder are allowed; the lines found
    // are printed on failure.
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << ::testing::PrintToString(lines);
}

}  // namespace
}  // namespace leveltest
