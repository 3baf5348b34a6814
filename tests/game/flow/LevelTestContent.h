/*
 * Gives level tests a fixture that writes a content folder into the test's data directory, starts
 * the content system on it and loads its "Level" scene on request. SetUp writes the files first
 * and initialises the content last. In the scene, the catalogue's FinishedLoadingAssets event
 * calls the starter's HandleAssetsLoad, while the map loader is given the layers and the
 * catalogue. A test can build a map with Entry and the template ids, turn it into a level asset
 * with Asset, and then look at the result through Root and Child.
 */
#pragma once
// A small content folder written for one test: three tiles (two of them named "Grass"), one
// missing tile, two palettes, a template with properties, one built on it, one without
// properties, one without an id, and
// a level scene wired like the game's. Level files are made with the real writer.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextAsset.h"
#include "engine/di/Container.h"
#include "flow/level_format/LevelFileFormat.h"
#include "flow/properties/PrefabProperties.h"

namespace leveltest {

using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;
using KeyValues = std::vector<Game::Gameplay::Common::KeyValuePtr>;

// The ids stand both in the templates written by SetUp and in the maps that tests build, so a
// placed object finds its template by the same string. Being inline, they can be included from
// several test files without clashing.
inline constexpr const char* kMoverId = "11111111-2222-4333-8444-555555555555";
inline constexpr const char* kPlainId = "66666666-7777-4888-9999-aaaaaaaaaaaa";
inline constexpr const char* kFastMoverId = "bbbbbbbb-cccc-4ddd-8eee-ffffffffffff";

// The value is passed as text whatever its type; type says how it is to be read, so a speed of 3
// is Entry("speed", "3", KeyValue::ValueTypes::Float).
inline Game::Gameplay::Common::KeyValuePtr Entry(const char* key, const char* value,
                                                 KeyValue::ValueTypes type = KeyValue::ValueTypes::String) {
    auto e = std::make_shared<KeyValue>();
    e->Key = key;
    e->ValueType = type;
    e->Value = value;
    return e;
}

// A placed object's behaviour: reads "speed" when it starts, with 7.5 as its own default.
// Registered as "Tests.SpeedReader" by the test file that includes this header.
class SpeedReader : public engine::Behaviour, public engine::di::IInjectable {
public:
    // -1 is neither the default 7.5 nor the template's 1, so a reader that has not started can be
    // told from one that has.
    float speed = -1;
    bool started = false;
    bool injected = false;
    void InjectDependencies(engine::di::Injector&) override { injected = true; }
    void Start() override {
        started = true;
        auto* properties = GetComponent<Game::Gameplay::Common::PrefabProperties>();
        // A missing component gives the same 7.5 as the default passed for a missing key. A plain
        // Mover reads 1 from its template.
        speed = properties ? properties->GetFloatValue("speed", 7.5f) : 7.5f;
    }
};

// Owns the content folder and the level assets of one test. The base fixture is set up first and
// torn down last, because the content and the scenes live on its engine.
class LevelContentFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        content_ = dataDir_ / "content";
        Write("build.json", R"({"scenes": [{"name": "Level", "path": "Scenes/Level.scene.json"}]})");
        // "Gone" is listed here but not written below, which makes it the missing tile. Neither
        // list is in alphabetical order, so a test can tell the listed order from a sorted one.
        Write("labels.json", R"({"Tile": ["Tiles/Rock.asset.json", "Tiles/More/Grass.asset.json", "Tiles/Grass.asset.json",
                                           "Tiles/Gone.asset.json"],
                                  "TilePalette": ["Palettes/B.asset.json", "Palettes/A.asset.json"]})");
        for (const char* tile : {"Tiles/Rock.asset.json", "Tiles/Grass.asset.json", "Tiles/More/Grass.asset.json"})
            Write(tile, R"({"type": "Engine.Tilemaps.Tile"})");
        for (const char* palette : {"Palettes/A.asset.json", "Palettes/B.asset.json"})
            Write(palette, R"({"type": "MapEditor.TilePalette"})");
        Write("Data/SelectedLayer.asset.json", R"({"type": "QTools.Modules.ScriptableValues.IntValue"})");
        // The id has to be joined in from outside, since a raw string takes its text literally.
        // The speed is stored as the text "1" with the type Float, in the same form that Entry
        // produces.
        Write("Templates/Mover.template.json", std::string(R"({"UniqueId": ")") + kMoverId + R"(", "components": [
            {"type": "Core.UniqueId"},
            {"type": "Game.Gameplay.Common.PrefabProperties", "fields": {"_keyValues": [
                {"Key": "speed", "ValueType": "Float", "Value": "1", "Options": []},
                {"Key": "label", "ValueType": "String", "Value": "template", "Options": []}]}},
            {"type": "Tests.SpeedReader"}]})");
        Write("Templates/Plain.template.json",
              std::string(R"({"UniqueId": ")") + kPlainId + R"(", "components": [{"type": "Core.UniqueId"}]})");
        // Lists a unique id component and nothing more of its own; the properties and the speed
        // reader come from the Mover template it names.
        Write("Templates/FastMover.template.json", std::string(R"({"UniqueId": ")") + kFastMoverId +
                                                       R"(", "template": "Templates/Mover.template.json", "components": [{"type": "Core.UniqueId"}]})");
        Write("Templates/NoId.template.json", R"({"components": [{"type": "Core.UniqueId"}]})");
        // References such as "#starter" and "#back" point to ids that are declared further down in
        // the text. "Ground" and "Twin" both carry layer number 1 but have separate tilemaps, so a
        // test can see what happens with a repeated number.
        Write("Scenes/Level.scene.json", R"({"objects": [
            {"id": "catalogue", "name": "Catalogue", "components": [{"type": "MapEditor.MapEditorAssetsManager", "fields": {
                "_prefabs": ["Templates/Mover.template.json", "Templates/Plain.template.json", "Templates/NoId.template.json",
                             "Templates/FastMover.template.json"],
                "FinishedLoadingAssets": {"calls": [{"target": "#starter", "method": "HandleAssetsLoad", "useEventArgument": true}]}}}]},
            {"name": "Layers", "components": [
                {"type": "Engine.Tilemaps.Grid"},
                {"type": "MapEditor.MapEditorLayersController", "id": "layers", "fields": {
                    "_layers": ["#back", "#ground", "#twin"], "_selectedLayer": "Data/SelectedLayer.asset.json"}}],
             "children": [
                {"name": "Back", "components": [{"type": "Engine.Tilemaps.Tilemap", "id": "backMap"},
                    {"type": "MapEditor.MapEditorLayer", "id": "back", "fields": {"_layer": 0, "_tilemap": "#backMap"}}]},
                {"name": "Ground", "components": [{"type": "Engine.Tilemaps.Tilemap", "id": "groundMap"},
                    {"type": "MapEditor.MapEditorLayer", "id": "ground", "fields": {"_layer": 1, "_tilemap": "#groundMap"}}]},
                {"name": "Twin", "components": [{"type": "Engine.Tilemaps.Tilemap", "id": "twinMap"},
                    {"type": "MapEditor.MapEditorLayer", "id": "twin", "fields": {"_layer": 1, "_tilemap": "#twinMap"}}]}]},
            {"name": "Starter", "components": [
                {"type": "MapEditor.TestPlay.TestPlayMapLoader", "fields": {"_layersController": "#layers", "_assetsManager": "#catalogue"}},
                {"type": "Game.CoreSystems.LevelStarterFromTextAsset", "id": "starter"}]}]})");
        std::string error;
        // A fatal failure here makes the test framework skip the test body, but TearDown still
        // runs.
        ASSERT_TRUE(engine::Content::Initialize(content_.string(), error)) << error;
    }
    void TearDown() override {
        // Scenes go before the content they were built from, and both go before the base fixture
        // takes the engine down.
        engine::SceneManager::Get().Reset();
        engine::Content::Reset();
        EngineFixture::TearDown();
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::path file = content_ / path;
        // Creates missing parent folders, so nested paths such as "Tiles/More" need no
        // preparation. Writing to an existing path replaces the text.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    // Loads the level scene and hands its roots to container (the game's scene loader does the same).
    engine::Scene& LoadLevelScene(engine::di::Container* container = nullptr) {
        // Additive loading leaves scenes that are already open in place. The scene is looked up
        // only after a frame has run, so that the load request has had its turn.
        engine::SceneManager::Get().LoadScene("Level", engine::LoadSceneMode::Additive);
        Step();
        engine::Scene* scene = engine::SceneManager::Get().GetSceneByName("Level");
        EXPECT_NE(scene, nullptr);
        if (container)
            for (engine::GameObject* root : scene->GetRootGameObjects()) container->InjectGameObject(*root);
        return *scene;
    }
    // Gives the first root with that name, or null when there is none.
    static engine::GameObject* Root(engine::Scene& scene, const std::string& name) {
        for (engine::GameObject* root : scene.GetRootGameObjects())
            if (root->name() == name) return root;
        return nullptr;
    }
    // Looks at direct children and goes no deeper: "Ground" is found under "Layers" but not from a
    // higher ancestor.
    static engine::GameObject* Child(engine::GameObject& parent, const std::string& name) {
        for (auto* child : parent.transform().children())
            if (child->gameObject().name() == name) return &child->gameObject();
        return nullptr;
    }
    engine::TextAsset& Asset(const MapEditor::SavesSystem::MapSaveData& data, const char* name = "level_7") {
        std::vector<uint8_t> bytes = MapEditor::SavesSystem::LevelFileFormat().Write(data);
        // The bytes are copied by range, so zero bytes inside the level file do not cut it short.
        assets_.push_back(std::make_unique<engine::TextAsset>(name, std::string(bytes.begin(), bytes.end())));
        return *assets_.back();
    }

    std::filesystem::path content_;
    // Held by pointer, so references handed out by Asset stay valid when the vector grows. They
    // end with the fixture.
    std::vector<std::unique_ptr<engine::TextAsset>> assets_;
};

}  // namespace leveltest
