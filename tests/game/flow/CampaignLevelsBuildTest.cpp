// Every campaign level file builds in the shipped "PlayLevelAsset" scene without an error or a
// warning: its tiles, layers and templates are all in the scene's catalogue, and it holds the
// markers a level needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/core/TextAsset.h"
#include "engine/di/Container.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "flow/level_builder/LevelStarterFromTextAsset.h"
#include "flow/level_builder/MapEditorAssetsManager.h"
#include "flow/level_builder/TestPlayMapLoader.h"
#include "flow/level_core/Checkpoint.h"
#include "flow/level_core/FinishArea.h"
#include "flow/level_core/LevelStartingPoint.h"
#include "foundation/audio/MusicController.h"
#include "foundation/effects/BackgroundController.h"

namespace {

using namespace Game::Gameplay::LevelCore;

// Runs on the bare engine fixture plus physics and the shipped content folder, so the scene and
// its templates come from the same files the game ships.
class CampaignLevelsBuildTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::physics::Install(engine::Engine::Get());
        std::string error;
        // A fatal failure in SetUp makes gtest skip the test body, so the test never runs against
        // a content store that did not load.
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
    }
    void TearDown() override {
        // Undone in the reverse order of SetUp: scene objects go first, then the content they were
        // built from, then the engine.
        engine::SceneManager::Get().Reset();
        engine::Content::Reset();
        EngineFixture::TearDown();
    }
};

TEST_F(CampaignLevelsBuildTest, EveryLevelFileBuildsCleanlyWithItsMarkers) {
    auto& services = engine::GameObject::Create("Services", scene_);
    engine::di::Container container;
    // Both components live on one object in the fixture's own scene, and the container only hands
    // out these instances.
    container.Bind<Game::Graphics::BackgroundController>().FromInstance(&services.AddComponent<Game::Graphics::BackgroundController>());
    container.Bind<Core::Audio::MusicController>().FromInstance(&services.AddComponent<Core::Audio::MusicController>());

    engine::LogCapture catalogueLog;
    // Additive loading leaves the fixture's scene in place, and with it the Services object the
    // container points at.
    engine::SceneManager::Get().LoadScene("PlayLevelAsset", engine::LoadSceneMode::Additive);
    Step();
    engine::Scene* scene = engine::SceneManager::Get().GetSceneByName("PlayLevelAsset");
    ASSERT_NE(scene, nullptr);
    MapEditor::TestPlay::TestPlayMapLoader* loader = nullptr;
    MapEditor::MapEditorAssetsManager* catalogue = nullptr;
    for (engine::GameObject* root : scene->GetRootGameObjects()) {
        EXPECT_EQ(root->GetComponent<engine::render::Camera>(), nullptr) << "no camera root";
        // The scene is loaded here without the game's own context, so each root is injected by
        // hand before the loader is used.
        container.InjectGameObject(*root);
        if (auto* l = root->GetComponent<MapEditor::TestPlay::TestPlayMapLoader>()) loader = l;
        if (auto* c = root->GetComponent<MapEditor::MapEditorAssetsManager>()) catalogue = c;
    }
    ASSERT_TRUE(loader && catalogue);
    // Gives the catalogue at most ten frames to load. The assert after the loop tells a finished
    // load from a loop that ran out.
    for (int i = 0; i < 10 && !catalogue->FinishedLoading(); ++i) Step();
    ASSERT_TRUE(catalogue->FinishedLoading());
    for (const engine::LogEntry& e : catalogueLog.Entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;

    const std::vector<std::string> files =
        engine::Files::ListFiles(std::string(WOODHEW_CONTENT_DIR) + "/Resources/Levels", ".lmx");
    // Without this an empty or misplaced folder would skip the loop and the test would pass having
    // checked nothing.
    ASSERT_FALSE(files.empty());
    for (const std::string& path : files) {
        const std::string name = std::filesystem::path(path).stem().string();
        SCOPED_TRACE(name);
        std::optional<std::string> bytes = engine::Files::ReadAll(path);
        ASSERT_TRUE(bytes);
        // A new capture for each file, so a warning is reported under the level that caused it.
        engine::LogCapture log;
        std::optional<MapEditor::SavesSystem::MapSaveData> map =
            Game::CoreSystems::LevelStarterFromTextAsset::LoadLevel(engine::TextAsset(name, *bytes));
        ASSERT_TRUE(map);
        loader->LoadFromData(&*map);
        for (const engine::LogEntry& e : log.Entries()) EXPECT_EQ(e.level, engine::LogLevel::Info) << e.message;

        engine::GameObject& starter = loader->gameObject();
        EXPECT_EQ(starter.GetComponentsInChildren<LevelStartingPoint>().size(), 1u);
        EXPECT_EQ(starter.GetComponentsInChildren<FinishArea>().size(), 1u);
        // The set drops repeated indices and keeps the rest sorted: checkpoints 0, 1 and 2 give a
        // size of 3 with 0 at begin().
        std::set<int> indices;
        for (const Checkpoint* checkpoint : starter.GetComponentsInChildren<Checkpoint>()) indices.insert(checkpoint->CheckPointIndex());
        EXPECT_GE(indices.size(), 2u) << "two or three checkpoints, each with its own index";
        EXPECT_EQ(*indices.begin(), 0);

        // The list is copied because destroying a child changes the parent's own list. The
        // clearing keeps the counts above per level: otherwise the second file would find two
        // starting points.
        std::vector<engine::Transform*> built = starter.transform().children();
        for (engine::Transform* t : built) engine::DestroyImmediate(&t->gameObject());
    }
}

}  // namespace
