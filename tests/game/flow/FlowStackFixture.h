/*
 * Builds a complete game-flow stack for tests in two phases. SetUp installs the engine systems and
 * content and points the game model at four plain integer values; the test then changes those
 * values and adds campaign records. After that MakeStack creates the services as scene objects,
 * binds them in one container, injects them and switches on the object that holds the states. From
 * there a test drives frames with Step or StepUntil and reads the outcome from the current state,
 * the model values and the captured log. Records and the extra-states hook have to be in place
 * before MakeStack, because it reads both while it builds.
 */
#pragma once
// A state stack on its own object with every service the flow states ask for: the shipped save
// system, audio and hero templates, a transition whose cover takes real time, a scene loader, the
// players controller, and campaign records made here (with level files written here).

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "InputPlayersFixture.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Content.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/JsonFieldReader.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/TextAsset.h"
#include "engine/core/Time.h"
#include "engine/di/Container.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/SpriteMask.h"
#include "engine/tween/Tween.h"
#include "flow/cameras/VirtualCamerasManager.h"
#include "flow/level_format/LevelFileFormat.h"
#include "flow/level_runtime/SwitchesSystem.h"
#include "flow/players/PlayersController.h"
#include "flow/scene_loading/SceneLoader.h"
#include "flow/states/GameplayState.h"
#include "flow/states/LevelFreshStartState.h"
#include "flow/states/LevelStartState.h"
#include "flow/states/MainMenuState.h"
#include "flow/states/PauseState.h"
#include "flow/states/StartState.h"
#include "foundation/audio/MusicController.h"
#include "foundation/effects/BackgroundController.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/levels/LevelsManager.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/model/GameLevel.h"
#include "foundation/model/GameModel.h"
#include "foundation/save_system/HighScoresData.h"
#include "foundation/save_system/SaveSystem.h"
#include "foundation/world_events/WorldSimulation.h"
#include "level_objects/hewing_letters/HewingLettersSystem.h"
#include "screens/transitions/FadeInOutController.h"
#include "services/analytics/AnalyticsManager.h"

namespace flowtest {

using QTools::Modules::GameStates::GameStatesManager;
using QTools::Modules::ScriptableValues::IntValue;
namespace SavesSystem = MapEditor::SavesSystem;

using enginetest::SetAssetFields;

// Ownership is split. Records, level files, model values and the container are members of the
// fixture, while the services that MakeStack creates as components belong to the engine's objects
// and are held here as plain pointers. Those pointers are null until MakeStack has run, so On,
// Gameplay and direct uses such as switches->EnableSwitch have to come after it.
class FlowStackFixture : public inputplayerstest::InputPlayersFixture {
protected:
    void SetUp() override {
        InputPlayersFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
        engine::physics::Install(engine::Engine::Get());
        engine::audio::Install(engine::Engine::Get());
        engine::PhysicsLayers::ResetToDefault();
        Game::Gameplay::WorldEvents::WorldSimulation::Reset();
        InstallInput();
        std::string error;
        // A fatal assertion here ends SetUp early, and googletest then skips the test body but
        // still runs TearDown. The template lookup at the end of SetUp needs the content opened by
        // this call.
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
        LocalizationSystem::Load();
        LocalizationSystem::SetSelectedLanguage("English");
        engine::Prefs::SetInt("ANALYTICS_CONSENT", 1);  // the level start is reported with consent only
        // The loop zeroes the four values and the next two lines override two of them, so a test
        // starts on level 0 with 3 lives and checkpoint -1, the value a fresh start also leaves
        // behind. A test that cares about one of them sets it afterwards.
        for (auto* v : {&currentLevel, &unlockedLevel, &lifes, &checkpoint}) v->SetValue(0);
        lifes.SetValue(3);
        checkpoint.SetValue(-1);
        // The model refers to the fixture's own values from here on. A test that calls
        // currentLevel.SetValue(7) therefore changes what the states read through the model, and
        // what the states write can be checked on the same value.
        model.CurrentLevelIndex.Reset(&currentLevel);
        model.UnlockedLevelIndex.Reset(&unlockedLevel);
        model.Lifes.Reset(&lifes);
        model.CheckPointIndex.Reset(&checkpoint);
        // Taking the id from the shipped template keeps LevelFile in step with the content: the
        // prefab entry it writes names the very template that the level build has to find.
        startPointGuid = *engine::Content::TemplateUniqueId(*engine::Content::LoadTemplate("Templates/LevelStartingPoint.template.json"));
    }
    // The time scale and the world events are static, so they outlive the fixture object. A test
    // that stops on a failed assertion while paused would leave the scale at 0; setting it to 1
    // here does not depend on the test having resumed. Scenes go before the content, and the base
    // class tears down the engine last.
    void TearDown() override {
        engine::Time::SetTimeScale(1);
        Game::Gameplay::WorldEvents::WorldSimulation::Reset();
        engine::SceneManager::Get().Reset();
        engine::Content::Reset();
        InputPlayersFixture::TearDown();
    }

    // A level file with only a start point at (x, y).
    std::string LevelFile(float x, float y) const {
        // Fills the save structure by hand and runs it through the game's own writer, so the
        // loader under test reads a real file. The optional layers and properties are set but left
        // empty, and the prefab list holds the one start point.
        SavesSystem::MapSaveData data;
        data.Layers.emplace();
        SavesSystem::PrefabInfo start;
        start.Guid = startPointGuid;
        start.WorldPosition = SavesSystem::SerializableVector3{x, y, 0};
        start.Properties.emplace();
        data.Prefabs = std::vector<SavesSystem::PrefabInfo>{start};
        data.GeneralData = SavesSystem::GeneralMapData{0, std::string("m_level_1")};
        std::vector<uint8_t> bytes = SavesSystem::LevelFileFormat().Write(data);
        // Copying by iterator range keeps zero bytes inside the binary data, where a C string
        // would end at the first one.
        return std::string(bytes.begin(), bytes.end());
    }
    // A campaign record; `file` (may be null) is the level file of a LevelAsset record.
    Game::Model::GameLevel& Record(int index, const char* type, engine::TextAsset* file = nullptr) {
        // The vector holds pointers rather than records, so the returned reference, and the
        // pointers MakeStack hands to the levels manager, stay valid when more records are added.
        auto& level = *records.emplace_back(std::make_unique<Game::Model::GameLevel>());
        // The text is left without its closing brace so that the file reference can still be
        // appended; the brace is added in the SetAssetFields call. With a file the record ends in
        // "_levelAsset": "#file", and the name after the # is looked up in refs. Without one the
        // field is left out, which is how a test gets a LevelAsset record that has no file.
        std::string json = "{\"_levelIndex\": " + std::to_string(index) + ", \"_levelType\": \"" + type +
                           "\", \"_musicId\": \"m_level_1\", \"_backgroundId\": 0, \"_worldParticlesId\": \"leaves\"";
        std::map<std::string, engine::Object*> refs;
        if (file) {
            json += ", \"_levelAsset\": \"#file\"";
            refs["file"] = file;
        }
        SetAssetFields(level, json + "}", refs);
        return level;
    }
    // Keeps the asset alive for the whole test, since the record refers to it by pointer. The name
    // matters as well: the error for a level that cannot be built is expected to contain it.
    engine::TextAsset& File(std::string name, std::string bytes) {
        return *files.emplace_back(std::make_unique<engine::TextAsset>(std::move(name), std::move(bytes)));
    }

    // Builds the services and the stack; the manager starts in `startingState` on the next frame.
    template <class Starting>
    void MakeStack() {
        // The list is copied from records at this moment, so a record added after MakeStack would
        // not reach the levels manager.
        std::vector<QTools::Modules::LevelsSystem::ILevel*> levels;
        for (auto& r : records) levels.push_back(r.get());
        levelsManager = std::make_shared<QTools::Modules::LevelsSystem::LevelsManager>(levels);

        auto& fadeObject = engine::GameObject::Create("FadeInOut");
        auto& cover = engine::GameObject::Create("Cover");
        cover.transform().SetParent(&fadeObject.transform(), false);
        auto& maskObject = engine::GameObject::Create("Mask");
        maskObject.transform().SetParent(&cover.transform(), false);
        auto& mask = maskObject.AddComponent<engine::render::SpriteMask>();
        fade = &fadeObject.AddComponent<Game::UI::ViewControllers::FadeInOutController>();
        enginetest::SetFields(*fade, R"({"_root": "#cover", "_mask": "#mask"})", {{"cover", &cover}, {"mask", &mask}});

        auto& loaderObject = engine::GameObject::Create("SceneLoader");
        loader = &loaderObject.AddComponent<Game::SceneLoader>();
        // The loader uses the same fade controller that is bound in the container below, so
        // fade->IsCovering() in a test also tells about the covers the loader asks for.
        enginetest::SetFields(*loader, R"({"_fadeInOutController": "#fade"})", {{"fade", fade}});

        engine::GameObject& audio = engine::Instantiate(*engine::Content::LoadTemplate("Audio/Audio.template.json"));
        music = audio.GetComponentInChildren<Core::Audio::MusicController>();
        engine::GameObject& save = engine::Instantiate(*engine::Content::LoadTemplate("Templates/SaveSystem.template.json"));
        saveSystem = save.GetComponent<Core::Persistent::SaveSystem>();

        switches = &engine::GameObject::Create("Switches").AddComponent<Game::Gameplay::SwitchesSystem>();
        backgrounds = &engine::GameObject::Create("Backgrounds").AddComponent<Game::Graphics::BackgroundController>();
        cameras = &engine::GameObject::Create("Cameras").AddComponent<Game::Cameras::VirtualCamerasManager>();
        players = &engine::GameObject::Create("PlayersController").AddComponent<Game::CoreSystems::PlayersController>();
        enginetest::SetFields(*players, R"({"_woodhewPrefab": "#woodhew", "_bearPrefab": "#bear", "_bubbleCharacterPrefab": "#bubble"})",
                              {{"woodhew", engine::Content::LoadTemplate("Templates/Woodhew.template.json")},
                               {"bear", engine::Content::LoadTemplate("Templates/Bear.template.json")},
                               {"bubble", engine::Content::LoadTemplate("Templates/Bubble.template.json")}});

        container.Bind<Game::Model::GameModel>().FromInstance(&model);
        container.Bind<Core::HighScoresData>().FromInstance(&highScores);
        // The lambda holds a copy of the shared pointer and returns it, so whoever asks the
        // container gets the manager stored in levelsManager and not a second one.
        container.Bind<QTools::Modules::LevelsSystem::LevelsManager>().FromNew([levels = levelsManager] { return levels; });
        container.Bind<Game::Gameplay::SwitchesSystem>().FromInstance(switches);
        container.Bind<Game::Analytics::AnalyticsManager>().FromNew([] { return std::make_shared<Game::Analytics::AnalyticsManager>(); });
        container.Bind<Core::Persistent::SaveSystem>().FromInstance(saveSystem);
        // One input manager is bound under two types, and the players controller likewise under
        // IBubblesOwner and its own type. A consumer that asks for the interface and one that asks
        // for the class thus work on the same object.
        Game::InputPlayersManager& inputPlayers = MakeManager();
        container.Bind<Game::InputPlayersManager>().FromInstance(&inputPlayers);
        container.Bind<Game::Gameplay::Characters::ISecondPlayerConnection>().FromInstance(&inputPlayers);
        container.Bind<Game::Gameplay::Characters::IBubblesOwner>().FromInstance(players);
        container.Bind<Game::SceneLoader>().FromInstance(loader);
        container.Bind<Game::UI::ViewControllers::FadeInOutController>().FromInstance(fade);
        container.Bind<Game::Graphics::BackgroundController>().FromInstance(backgrounds);
        container.Bind<Core::Audio::MusicController>().FromInstance(music);
        container.Bind<Game::Cameras::VirtualCamerasManager>().FromInstance(cameras);
        container.Bind<Game::CoreSystems::PlayersController>().FromInstance(players);
        container.Bind<Game::Gameplay::HewingLetters::HewingLettersSystem>().FromInstance(
            &engine::GameObject::Create("HewingLetters").AddComponent<Game::Gameplay::HewingLetters::HewingLettersSystem>());
        // Comes after the last Bind, so that whatever these three ask for is already registered.
        // The states are injected further down, together with their object.
        for (engine::Object* o : std::initializer_list<engine::Object*>{loader, players, saveSystem}) container.Inject(*o);

        auto& go = engine::GameObject::Create("GameStatesManager");
        // The object stays inactive while the states are added, the starting state is set and the
        // dependencies are injected. Switching it on is the last step, so its components go live
        // fully set up.
        go.SetActive(false);
        states = &go.AddComponent<GameStatesManager>();
        go.AddComponent<GameStates::StartState>();
        go.AddComponent<GameStates::MainMenuState>();
        go.AddComponent<GameStates::LevelFreshStartState>();
        go.AddComponent<GameStates::LevelStartState>();
        go.AddComponent<GameStates::GameplayState>();
        pause = &go.AddComponent<GameStates::PauseState>();
        // Runs before the starting state is looked up and before the injection, so a state added
        // by the hook gets its dependencies like the built-in ones and can itself be the starting
        // state.
        if (addStates) addStates(go);
        enginetest::SetFields(*states, R"({"_startingState": "#start"})", {{"start", go.GetComponent<Starting>()}});
        container.InjectGameObject(go);
        go.SetActive(true);
    }
    // Steps until the condition holds, at most `frames` frames; true when it held.
    template <class F>
    bool StepUntil(F condition, int frames = 600) {
        // The condition is checked before each step, so nothing is stepped when it already holds,
        // and once more after the last step. With 600 frames it can run 601 times, which matters
        // when the lambda has side effects.
        for (int i = 0; i < frames; ++i) {
            if (condition()) return true;
            Step();
        }
        return condition();
    }
    template <class T>
    bool On() const {
        // The dynamic cast also accepts a class derived from T, and it gives false when there is
        // no current state.
        return dynamic_cast<T*>(states->CurrentState()) != nullptr;
    }
    // Finds the gameplay state on the stack whether or not it is the current one, so Ready() and
    // AllowPause() can be asked while the pause lies on top or before play has begun.
    GameStates::GameplayState& Gameplay() const { return *states->GetGameState<GameStates::GameplayState>(); }
    static std::vector<std::string> Lines(const engine::LogCapture& log) {
        std::vector<std::string> out;
        for (const auto& e : log.Entries()) out.push_back(e.message);
        return out;
    }
    // Whether the lines appear in this order (others may come between).
    static bool InOrder(const engine::LogCapture& log, const std::vector<std::string>& wanted) {
        // Walks the log once and moves on by at most one wanted text per line, so two wanted texts
        // need two separate lines. Texts match as parts of a line and the log level is ignored.
        // For wanted A, B the log B, A, B passes, because the first B is skipped, while B, A stops
        // at 1 of 2 and fails.
        size_t next = 0;
        for (const std::string& line : Lines(log))
            if (next < wanted.size() && line.find(wanted[next]) != std::string::npos) ++next;
        return next == wanted.size();
    }

    Game::Model::GameModel model;
    IntValue currentLevel, unlockedLevel, lifes, checkpoint;
    std::string startPointGuid;
    std::vector<std::unique_ptr<Game::Model::GameLevel>> records;
    std::vector<std::unique_ptr<engine::TextAsset>> files;
    // Declared after records, so the fixture releases its hold on the manager before the levels
    // that the manager points to are destroyed.
    std::shared_ptr<QTools::Modules::LevelsSystem::LevelsManager> levelsManager;
    engine::di::Container container;
    Game::UI::ViewControllers::FadeInOutController* fade = nullptr;
    Game::SceneLoader* loader = nullptr;
    Core::Audio::MusicController* music = nullptr;
    Core::Persistent::SaveSystem* saveSystem = nullptr;
    Game::Gameplay::SwitchesSystem* switches = nullptr;
    Game::Graphics::BackgroundController* backgrounds = nullptr;
    Game::Cameras::VirtualCamerasManager* cameras = nullptr;
    Game::CoreSystems::PlayersController* players = nullptr;
    GameStatesManager* states = nullptr;
    GameStates::PauseState* pause = nullptr;
    // States of later builds that a test stands in for, added to the stack's object.
    std::function<void(engine::GameObject&)> addStates;
    Core::HighScoresData highScores;
};

}  // namespace flowtest
