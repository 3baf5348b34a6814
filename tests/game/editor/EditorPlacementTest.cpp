// The editor's side of a level file: placed objects keep every key their template declares with
// the file's values over them, the editor builder places previews without injecting them, and
// the general record is copied in and out.
#include <gtest/gtest.h>

#include "editor/GeneralMapDataController.h"
#include "editor/MapEditorPrefabsController.h"
#include "editor/MapLoader.h"
#include "editor/SaveDataBuilder.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Tilemap.h"
#include "flow/level_builder/MapEditorAssetsManager.h"
#include "flow/level_builder/MapEditorLayersController.h"
#include "foundation/audio/MusicController.h"
#include "foundation/effects/BackgroundController.h"
#include "game/flow/LevelTestContent.h"

namespace leveltest {

// The registration sits in leveltest and not in the unnamed namespace below. Its empty body adds
// nothing to the type's name. The builder test looks this component up on a spawned Mover and
// reads its injected flag.
WOODHEW_TYPE(SpeedReader, "Tests.SpeedReader") {}

namespace {

using namespace MapEditor;
using namespace MapEditor::SavesSystem;
using Game::Gameplay::Common::PrefabProperties;

// BuildKeyValues walks the declared entries first, in their order, and appends stored keys that no
// declared entry has. A stored entry gives a declared key its value but not its type. With speed=1
// and kind=0 declared, storing {null, color=red, kind=1} yields speed=1, kind=1, color=red.
TEST(BuildKeyValuesTest, DeclaredKeysKeepTheirTypeUnknownKeysSurvive) {
    auto speed = Entry("speed", "1", KeyValue::ValueTypes::Float);
    auto kind = Entry("kind", "0", KeyValue::ValueTypes::Option);
    // Options exist only on the declared entry and not on the stored ones, so finding them on the
    // result proves that they were carried over from the template.
    kind->Options = std::vector<KeyValue::OptionInfo>{{"small", ""}, {"big", "big_icon"}};
    const KeyValues declared{speed, kind};
    struct Case {
        const char* name;
        std::optional<KeyValues> stored;
        std::vector<std::tuple<std::string, KeyValue::ValueTypes, std::string>> expected;
    };
    // This entry is named instead of built inside the table because the last check compares its
    // pointer, not its text.
    auto color = Entry("color", "red");
    // In the second case speed is stored as a String, yet Float is expected, because the declared
    // type wins. In the third the null entry is skipped without taking up a place in the result.
    const Case cases[] = {
        {"nothing stored", std::nullopt, {{"speed", KeyValue::ValueTypes::Float, "1"}, {"kind", KeyValue::ValueTypes::Option, "0"}}},
        {"a stored value of a declared key",
         KeyValues{Entry("speed", "2.5", KeyValue::ValueTypes::String)},
         {{"speed", KeyValue::ValueTypes::Float, "2.5"}, {"kind", KeyValue::ValueTypes::Option, "0"}}},
        {"an unknown stored key and a null entry",
         KeyValues{nullptr, color, Entry("kind", "1")},
         {{"speed", KeyValue::ValueTypes::Float, "1"}, {"kind", KeyValue::ValueTypes::Option, "1"},
          {"color", KeyValue::ValueTypes::String, "red"}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        KeyValues built = PrefabWorldPreview::BuildKeyValues(declared, c.stored);
        // A fatal check, since the loop below indexes the expected list by position and would run
        // past its end if the result were longer.
        ASSERT_EQ(built.size(), c.expected.size());
        for (size_t i = 0; i < built.size(); ++i) {
            EXPECT_EQ(built[i]->Key, std::get<0>(c.expected[i]));
            EXPECT_EQ(built[i]->ValueType, std::get<1>(c.expected[i]));
            EXPECT_EQ(built[i]->Value, std::get<2>(c.expected[i]));
        }
        // The lists hold pointers, so this compares identity: a result sharing the declared entry
        // would let an edit of one placed object reach the template.
        EXPECT_NE(built[0], speed) << "declared entries are copies";
        EXPECT_EQ(built[1]->Options, kind->Options);
    }
    // The second case built speed=2.5 from this same entry, so a merge that wrote into the
    // declared list would show here.
    EXPECT_EQ(speed->Value, "1") << "the template's entry is untouched";
    // The result is speed, kind, color, so back() is the unknown entry. Unlike declared entries,
    // it is the stored pointer itself and not a copy.
    KeyValues withColor = PrefabWorldPreview::BuildKeyValues(declared, KeyValues{color});
    EXPECT_EQ(withColor.back(), color) << "an unknown stored entry is kept as it is";
}

// The editor's scene: the same catalogue and layers, the placed-objects controller, the general
// record and the editor builder.
class EditorPlacementTest : public LevelContentFixture {
protected:
    // The order matters: the files are written before the content is initialized, the scene is
    // loaded before its components are looked up, and the catalogue finishes loading before a test
    // asks it for a template. A fatal check that fails here leaves the later fields null.
    void SetUp() override {
        LevelContentFixture::SetUp();
        // LoadScene below is given the name "Editor"; this list ties that name to the scene's
        // path.
        Write("build.json", R"({"scenes": [{"name": "Editor", "path": "Scenes/Editor.scene.json"}]})");
        // Values such as "#layers" refer to the object or component carrying that id in the same
        // scene. The loader and the saver are wired to the same layers, placed objects and general
        // record, which is what lets a test load through one and save through the other.
        Write("Scenes/Editor.scene.json", R"({"objects": [
            {"id": "catalogue", "name": "Catalogue", "components": [{"type": "MapEditor.MapEditorAssetsManager", "fields": {
                "_prefabs": ["Templates/Mover.template.json", "Templates/Plain.template.json"]}}]},
            {"name": "Layers", "components": [
                {"type": "Engine.Tilemaps.Grid"},
                {"type": "MapEditor.MapEditorLayersController", "id": "layers", "fields": {"_layers": ["#back"]}}],
             "children": [{"name": "Back", "components": [{"type": "Engine.Tilemaps.Tilemap", "id": "backMap"},
                {"type": "MapEditor.MapEditorLayer", "id": "back", "fields": {"_layer": 0, "_tilemap": "#backMap"}}]}]},
            {"name": "Editor", "components": [
                {"type": "MapEditor.MapEditorPrefabsController", "id": "placed"},
                {"type": "MapEditor.GeneralMapDataController", "id": "general"},
                {"type": "MapEditor.SavesSystem.MapLoader", "fields": {"_layersController": "#layers", "_assetsManager": "#catalogue",
                    "_prefabsController": "#placed", "_generalMapDataController": "#general"}},
                {"type": "MapEditor.SavesSystem.SaveDataBuilder", "fields": {"_layersController": "#layers",
                    "_prefabsController": "#placed", "_generalMapDataController": "#general"}}]}]})");
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(content_.string(), error)) << error;
        // Additive loading keeps the fixture's own scene_ open, and the Services object is created
        // in it further down.
        engine::SceneManager::Get().LoadScene("Editor", engine::LoadSceneMode::Additive);
        Step();
        editor_ = engine::SceneManager::Get().GetSceneByName("Editor");
        ASSERT_NE(editor_, nullptr);
        // These pointers are borrowed from the Editor object, whose scene owns the components, so
        // they are valid only while that scene stays loaded.
        engine::GameObject& root = *Root(*editor_, "Editor");
        placed_ = root.GetComponent<MapEditorPrefabsController>();
        general_ = root.GetComponent<GeneralMapDataController>();
        loader_ = root.GetComponent<MapLoader>();
        saver_ = root.GetComponent<SaveDataBuilder>();
        auto& services = engine::GameObject::Create("Services", scene_);
        music_ = &services.AddComponent<Core::Audio::MusicController>();
        // General data needs a background controller and a music controller, so both are bound
        // before Inject runs. The container is local and is needed only for this one injection;
        // the bound components live on the Services object.
        engine::di::Container container;
        container.Bind<Game::Graphics::BackgroundController>().FromInstance(&services.AddComponent<Game::Graphics::BackgroundController>());
        container.Bind<Core::Audio::MusicController>().FromInstance(music_);
        container.Inject(*general_);
        // Loading the templates may take several frames. The limit of ten turns a load that does
        // not finish into a failed check instead of an endless loop.
        for (int i = 0; i < 10 && !Catalogue().FinishedLoading(); ++i) Step();
        ASSERT_TRUE(Catalogue().FinishedLoading());
    }
    MapEditorAssetsManager& Catalogue() { return *Root(*editor_, "Catalogue")->GetComponent<MapEditorAssetsManager>(); }
    // The lookup result is dereferenced unchecked, so call this only once the catalogue has
    // finished loading, as SetUp ensures.
    engine::GameObject& Mover() { return *Catalogue().GetPrefabByGuid(kMoverId); }
    // The list comes back by value but its elements are pointers, so writing through one changes
    // the live preview's entry. It needs a preview that has a PrefabProperties component: Mover
    // has one, while the plain template has no property bag.
    static KeyValues EntriesOf(const PrefabWorldPreview& preview) {
        return preview.SpawnedPreview()->GetComponent<PrefabProperties>()->GetKeyValues();
    }

    engine::Scene* editor_ = nullptr;
    MapEditorPrefabsController* placed_ = nullptr;
    GeneralMapDataController* general_ = nullptr;
    MapLoader* loader_ = nullptr;
    SaveDataBuilder* saver_ = nullptr;
    Core::Audio::MusicController* music_ = nullptr;
};

// Two previews of one template are placed, one with a stored speed and one without, and then one
// is edited. Neither the template nor the other preview may see the change.
TEST_F(EditorPlacementTest, APlacedObjectOwnsCopiesOfItsTemplatesEntries) {
    PrefabWorldPreview& first = placed_->AddPrefab(Mover(), 2, 3, 0);
    PrefabWorldPreview& second = placed_->AddPrefab(Mover(), 4, 3, 0, KeyValues{Entry("speed", "2.5")});
    ASSERT_EQ(placed_->Prefabs().size(), 2u);
    EXPECT_EQ(placed_->Prefabs()[0].Guid, kMoverId);
    // The list keeps placement order, and its entry refers to the same preview that AddPrefab
    // returned.
    EXPECT_EQ(placed_->Prefabs()[1].WorldPreview.get(), &second);
    EXPECT_EQ(first.transform().position(), (engine::Vec3{2, 3, 0}));
    EXPECT_EQ(first.transform().parent(), &placed_->transform());
    EXPECT_EQ(first.SpawnedPreview()->name(), "Mover") << "a live copy, named after its template";
    EXPECT_EQ(first.SpawnedPreview()->transform().position(), (engine::Vec3{2, 3, 0}));

    // The write goes through the shared pointer into the first preview. The template must still
    // say 1 and the second preview 2.5, which holds only if each has its own entry objects.
    EntriesOf(first)[0]->Value = "9";  // what the property panel does
    EXPECT_EQ(Mover().GetComponent<PrefabProperties>()->GetKeyValues()[0]->Value, "1");
    EXPECT_EQ(EntriesOf(second)[0]->Value, "2.5");
    // Mover declares speed and then label. The file gave only speed, so index 1 is label with its
    // template value.
    EXPECT_EQ(EntriesOf(second)[1]->Value, "template") << "keys the file lacks keep the template's default";

    // ClearAll empties the list at once, but the child objects are checked only after a frame,
    // once their destruction has taken effect.
    placed_->ClearAll();
    EXPECT_TRUE(placed_->Prefabs().empty());
    Step();
    EXPECT_TRUE(placed_->transform().children().empty());
}

// Loads a full map over an earlier placed object, then loads the same map without prefabs and
// general data. The second load shows that a missing part empties the editor's state and does not
// leave the previous map's data behind.
TEST_F(EditorPlacementTest, TheEditorBuilderPlacesPreviewsAndTakesTheGeneralRecord) {
    placed_->AddPrefab(Mover(), 0, 0, 0);  // from an earlier map
    MapSaveData map;
    map.Layers = std::vector<LayerInfo>{{0, std::vector<TileInfo>{{"Rock", std::vector<SerializableVector3Int>{{1, 2, 0}}}}}};
    // The unknown id comes first on purpose: the load has to log it, skip it and still place the
    // Mover after it.
    map.Prefabs = std::vector<PrefabInfo>{{"no-such-id", SerializableVector3{5, 5, 0}, std::nullopt},
                                          {kMoverId, SerializableVector3{3, 1, 0}, KeyValues{Entry("speed", "2.5"), Entry("old", "kept")}}};
    map.GeneralData = GeneralMapData{2, std::string("m_level_2")};
    // The capture starts before the load so that it sees the message about the missing template,
    // and it stays in place for the second load.
    engine::LogCapture log;
    loader_->LoadFromData(&map);

    EXPECT_TRUE(log.Contains("Null prefab: no-such-id"));
    ASSERT_EQ(placed_->Prefabs().size(), 1u) << "the earlier map's objects are gone";
    const PrefabWorldPreview& preview = *placed_->Prefabs()[0].WorldPreview;
    EXPECT_EQ(preview.transform().position(), (engine::Vec3{3, 1, 0}));
    std::vector<std::pair<std::string, std::string>> entries;
    // Key and Value are dereferenced to plain strings so that the whole list compares as text and
    // not by pointer.
    for (const auto& e : EntriesOf(preview)) entries.emplace_back(*e->Key, *e->Value);
    // All three sources show up in order: speed from the file, label from the template's default,
    // then old, which the template does not declare.
    EXPECT_EQ(entries, (std::vector<std::pair<std::string, std::string>>{{"speed", "2.5"}, {"label", "template"}, {"old", "kept"}}));
    EXPECT_FALSE(preview.SpawnedPreview()->GetComponent<SpeedReader>()->injected) << "previews are not injected";
    // Layer 0 in the map corresponds to the Back object, the first child of Layers, whose tilemap
    // receives the tile.
    EXPECT_TRUE(Root(*editor_, "Layers")->transform().children()[0]->gameObject().GetComponent<engine::render::Tilemap>()->HasTile({1, 2, 0}));
    EXPECT_EQ(general_->GetGeneralMapData(), (GeneralMapData{2, std::string("m_level_2")}));

    // Only these two parts are reset; the layers remain. A null prefab list is logged as an error,
    // but the load still clears the placed objects and goes on to the general record.
    map.Prefabs.reset();
    map.GeneralData.reset();
    loader_->LoadFromData(&map);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "prefabs array is null"));
    EXPECT_TRUE(placed_->Prefabs().empty());
    EXPECT_EQ(general_->GetGeneralMapData(), (GeneralMapData{0, std::nullopt})) << "no record: a fresh one";
}

// Loading and then building must return the same layers and general data. The prefabs may gain
// entries: Mover is stored with one and saved with two, because its preview also holds the
// template's label.
TEST_F(EditorPlacementTest, AMapOpenedInTheEditorSavesBackWithEveryDeclaredKey) {
    MapSaveData map;
    map.Layers = std::vector<LayerInfo>{{0, std::vector<TileInfo>{{"Rock", std::vector<SerializableVector3Int>{{1, 2, 0}, {3, 2, 0}}}}}};
    map.Prefabs = std::vector<PrefabInfo>{{kMoverId, SerializableVector3{3, 1, 0}, KeyValues{Entry("speed", "2.5")}},
                                          {kPlainId, SerializableVector3{4, 1, 0}, std::nullopt}};
    map.GeneralData = GeneralMapData{1, std::string("m_level_1")};
    loader_->LoadFromData(&map);

    std::optional<MapSaveData> saved = saver_->Build();
    ASSERT_TRUE(saved);
    EXPECT_EQ(saved->Layers, map.Layers);
    EXPECT_EQ(saved->GeneralData, map.GeneralData);
    // The size is checked fatally before indexing. Saved prefabs come in placement order, so 0 is
    // the Mover and 1 the plain object.
    ASSERT_EQ(saved->Prefabs->size(), 2u);
    const PrefabInfo& mover = (*saved->Prefabs)[0];
    EXPECT_EQ(mover.Guid, kMoverId);
    EXPECT_EQ(mover.WorldPosition, (SerializableVector3{3, 1, 0}));
    ASSERT_TRUE(mover.Properties);
    ASSERT_EQ(mover.Properties->size(), 2u) << "the template's label joins the file's speed";
    EXPECT_EQ((*mover.Properties)[1]->Value, "template");
    EXPECT_FALSE((*saved->Prefabs)[1].Properties) << "no property bag, no entries";

    // Only the spawned copy is destroyed; the placed list still holds its entry. Build then
    // returns no map at all instead of one that silently lacks the object.
    engine::DestroyImmediate(placed_->Prefabs()[0].WorldPreview->SpawnedPreview());
    engine::LogCapture log;
    EXPECT_FALSE(saver_->Build()) << "a lost preview saves nothing";
}

}  // namespace
}  // namespace leveltest
