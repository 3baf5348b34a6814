// Every campaign level built from its file in "PlayLevelAsset" and played to the finish by the
// recorded run kept beside its source (levels/level_N.input). The recordings are made by the
// disabled RecordRuns below, a runner that reads the level's cells and presses keys as a player
// would (docs/levels.md).

#include <gtest/gtest.h>

#include <SDL_scancode.h>

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/input/InputRecording.h"
#include "engine/input/InputSystem.h"
#include "engine/input/Player.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/tween/Tween.h"
#include "flow/level_builder/LevelStarterFromTextAsset.h"
#include "flow/level_core/LevelStartingPoint.h"
#include "flow/level_core/PlayerArrivedAtFinishedArea.h"
#include "flow/level_format/LevelFileFormat.h"
#include "foundation/model/GameLevel.h"
#include "foundation/world_events/WorldSimulation.h"
#include "hero/CharacterController2d.h"
#include "hero/input/PlayerCharacterInput.h"
#include "hero/woodhew/WoodhewCharacterController.h"

namespace {

using engine::input::InputEdge;
using engine::input::InputRecording;
using Game::Gameplay::LevelCore::PlayerArrivedAtFinishedArea;
namespace WorldEvents = Game::Gameplay::WorldEvents;

constexpr float kFrame = 0.02f;  // the fixture's frame
constexpr int kMaxFrames = 50 * 240;  // four minutes of play at most
const std::string kContent = WOODHEW_CONTENT_DIR;
const std::string kSources = std::string(WOODHEW_SOURCE_DIR) + "/levels";


class FinishListener : public WorldEvents::IWorldEventListener {
public:
    void ProcessEvent(WorldEvents::IWorldEvent&) override { arrived = true; }
    bool arrived = false;
};

// The cells of a level's solid ground and one-way floors, as the runner sees them.
struct LevelCells {
    std::set<std::pair<int, int>> solid, oneWay;
    bool Solid(int x, int y) const { return solid.contains({x, y}); }
    bool Floor(int x, int y) const { return Solid(x, y) || oneWay.contains({x, y}); }
};

LevelCells CellsOf(const MapEditor::SavesSystem::MapSaveData& data) {
    LevelCells cells;
    for (const auto& layer : *data.Layers)
        for (const auto& tile : *layer.Tiles)
            for (const auto& p : *tile.Positions) {
                if (layer.Layer == 1) cells.solid.insert({p.X, p.Y});
                if (layer.Layer == 2) cells.oneWay.insert({p.X, p.Y});
            }
    return cells;
}

class CampaignRun : public enginetest::EngineFixture, public testing::WithParamInterface<int> {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::Screen::SetSize(960, 540);
        engine::tween::Install(engine::Engine::Get());
        engine::physics::Install(engine::Engine::Get());
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(kContent, error)) << error;
        ASSERT_TRUE(engine::PhysicsLayers::Load(kContent + "/layers.json", &error)) << error;
        engine::input::InputSystem::Settings s;
        s.configFolder = kContent + "/input";
        auto system = std::make_unique<engine::input::InputSystem>(s);
        input_ = system.get();
        engine::Engine::Get().AddSystem(std::move(system));
        WorldEvents::WorldSimulation::RegisterListener<PlayerArrivedAtFinishedArea>(&finish_);
    }
    // The effect table the main scene holds (the hero's jump dust).
    void MakeEffectPool() {
        if (engine::GameObject* pool = engine::Content::LoadTemplate("Templates/VfxPool.template.json")) engine::Instantiate(*pool);
    }
    void TearDown() override {
        WorldEvents::WorldSimulation::UnRegisterListener<PlayerArrivedAtFinishedArea>(&finish_);
        engine::SceneManager::Get().Reset();
        engine::Content::Reset();
        engine::PhysicsLayers::ResetToDefault();
        EngineFixture::TearDown();
    }

    // Loads "PlayLevelAsset", builds the level's file and spawns the hero at its start point.
    // Returns false (with a test failure) when any step fails.
    bool StartLevel(int index) {
        auto* record = engine::Resources::Load<Game::Model::GameLevel>("Levels/Level_" + std::to_string(index));
        if (!record || !record->LevelAsset()) return ADD_FAILURE() << "no level file for level " << index, false;
        cells_ = CellsOf(MapEditor::SavesSystem::LevelFileFormat().Read(record->LevelAsset()->bytes(), "level"));
        engine::SceneManager::Get().LoadScene("PlayLevelAsset");
        Step();
        MakeEffectPool();
        auto* starter = engine::FindObjectOfType<Game::CoreSystems::LevelStarterFromTextAsset>();
        if (!starter) return ADD_FAILURE() << "PlayLevelAsset has no level starter", false;
        bool built = false;
        std::string error;
        if (!starter->LoadAndStartLevel(record->LevelAsset(), [&built] { built = true; }, &error))
            return ADD_FAILURE() << error, false;
        for (int i = 0; i < 120 && !built; ++i) Step();
        if (!built) return ADD_FAILURE() << "level " << index << " was never built", false;
        return SpawnHero();
    }

    bool SpawnHero() {
        auto* start = engine::FindObjectOfType<Game::Gameplay::LevelCore::LevelStartingPoint>();
        engine::GameObject* prefab = engine::Content::LoadTemplate("Templates/Woodhew.template.json");
        if (!start || !prefab) return ADD_FAILURE() << "no start point or no hero template", false;
        engine::GameObject& hero = engine::Instantiate(*prefab, start->transform().position(), engine::Quaternion::Identity());
        hero_ = hero.GetComponent<Game::Gameplay::Characters::Woodhew::WoodhewCharacterController>();
        auto* adapter = hero.GetComponent<Game::Input::PlayerCharacterInput>();
        engine::input::Player* player = engine::input::Input::GetPlayer(0);
        if (!hero_ || !adapter || !player) return ADD_FAILURE() << "the hero or its input is missing", false;
        player->AddController(input_->keyboard());
        player->SetAllMapsEnabled(false);
        player->SetMapsEnabled(true, "Gameplay");
        adapter->SetInputPlayer(player);
        hero_->SetIsMainPlayer(true);
        Step();
        if (!hero_->TryToWarpToGround()) return ADD_FAILURE() << "the hero found no ground under the start point", false;
        return true;
    }

    // Plays recorded edges, frame 0 being the first frame after the spawn; true once at the finish.
    // Counts the frames in which the hero's feet were inside solid ground.
    bool Replay(const InputRecording& run, int frames, int& framesInsideGround) {
        size_t next = 0;
        for (int frame = 0; frame < frames && !finish_.arrived; ++frame) {
            for (; next < run.entries.size() && run.entries[next].frame == frame; ++next) input_->Feed(run.entries[next].edge);
            Step();
            const engine::Vec2 feet = HeroPosition();
            if (cells_.Solid(static_cast<int>(std::floor(feet.x)), static_cast<int>(std::floor(feet.y + 0.1f)))) ++framesInsideGround;
        }
        return finish_.arrived;
    }

    engine::Vec2 HeroPosition() const { return hero_->transform().position().xy(); }

    engine::input::InputSystem* input_ = nullptr;
    FinishListener finish_;
    LevelCells cells_;
    Game::Gameplay::Characters::Woodhew::WoodhewCharacterController* hero_ = nullptr;
};

std::string RunPath(int index) { return kSources + "/level_" + std::to_string(index) + ".input"; }

TEST_P(CampaignRun, TheLevelIsFinishedByItsRecordedRun) {
    const int index = GetParam();
    std::string error;
    std::optional<InputRecording> run = InputRecording::Load(RunPath(index), &error);
    ASSERT_TRUE(run) << error;
    engine::LogCapture log;
    ASSERT_TRUE(StartLevel(index));
    const int frames = run->entries.empty() ? 0 : static_cast<int>(run->entries.back().frame) + 500;
    int insideGround = 0;
    EXPECT_TRUE(Replay(*run, frames, insideGround))
        << "the run ends at x " << HeroPosition().x << ", y " << HeroPosition().y
        << "; after a change to the level or the hero's tuning, record the run again (docs/levels.md)";
    EXPECT_EQ(insideGround, 0) << "frames in which the hero stood inside the ground";
    EXPECT_FALSE(log.Contains(engine::LogLevel::Error, "")) << "no builder or spawn error";
}

// Keys the runner presses, and what it looks at: the hero's cell and the cells ahead of it.
class Runner {
public:
    Runner(const LevelCells& cells, engine::input::InputSystem& input) : cells_(cells), input_(input) {}

    // Level 0's claim: holding right and pressing jump every half second gets to the finish.
    void HoldRightAndJump(int frame) {
        Set(SDL_SCANCODE_D, true, frame);
        Set(SDL_SCANCODE_SPACE, frame % 25 < 3, frame);
    }

    void Frame(int frame, engine::Vec2 feet, bool grounded, float vy) {
        const int x = static_cast<int>(std::floor(feet.x));
        const int y = static_cast<int>(std::lround(feet.y));
        if (grounded) jumps_ = 0, dashed_ = false;
        progress_ = feet.x > best_ + 0.5f ? (best_ = feet.x, frame) : progress_;

        bool duck = false, drop = false, jump = false, dash = false, glide = false;
        // A passage one cell high ahead, or a ceiling just over the head: duck under it.
        for (int k = 0; k <= 2; ++k)
            if (cells_.Solid(x + k, y + 1) && !cells_.Solid(x + k, y)) duck = grounded;
        // On a one-way floor with a wall ahead: drop through it.
        if (grounded && cells_.oneWay.contains({x, y - 1}))
            for (int k = 1; k <= 3; ++k)
                if (cells_.Solid(x + k, y) || cells_.Solid(x + k, y + 1)) drop = true;
        // A step or a wall ahead: jump, and again near the top of the jump when it is high.
        int step = 0;
        for (int k = 1; k <= 2 && step == 0; ++k)
            while (cells_.Solid(x + k, y + step) && step < 8) ++step;
        // No floor ahead but floor at this height again further on: jump over the gap, then jump
        // again, then dash or glide across. Ground that only steps down is walked off.
        int gap = 0;
        while (gap < 16 && !cells_.Floor(x + 1 + gap, y - 1)) ++gap;
        if (gap == 16) gap = 0;
        if (grounded && !duck && !drop) {
            jump = step > 0 || (gap > 0 && feet.x - x > 0.55f);
        } else if (!grounded) {
            int below = 0;
            while (below < 20 && !cells_.Floor(x, y - 1 - below)) ++below;
            const bool overGap = below > 0;
            if (jumps_ == 1 && vy < 1.0f && (step > 1 || overGap)) jump = true;
            if (jumps_ == 2 && vy < 0 && overGap && !dashed_ && below <= 4) dash = true;
            glide = jumps_ >= 2 && vy < 0 && below > 4;
        }
        if (frame - progress_ > 120) jump = grounded || jumps_ == 1;  // stuck: try jumping out
        if (jump && !jumpHeld_) ++jumps_;
        if (dash) dashed_ = true;

        Set(SDL_SCANCODE_D, true, frame);
        Set(SDL_SCANCODE_S, duck || drop, frame);
        Set(SDL_SCANCODE_SPACE, (jump && !jumpHeld_) || glide || (drop && !jumpHeld_), frame);
        Set(SDL_SCANCODE_J, dash, frame);
        jumpHeld_ = keys_[SDL_SCANCODE_SPACE];
    }

    InputRecording recording;

private:
    void Set(SDL_Scancode key, bool down, int frame) {
        if (keys_[key] == down) return;
        keys_[key] = down;
        InputEdge edge{.kind = InputEdge::Kind::Key, .index = key, .down = down};
        input_.Feed(edge);
        recording.Add(frame, edge);
    }

    const LevelCells& cells_;
    engine::input::InputSystem& input_;
    bool keys_[SDL_NUM_SCANCODES] = {};
    bool jumpHeld_ = false;
    int jumps_ = 0;
    bool dashed_ = false;
    float best_ = -1e9f;
    int progress_ = 0;
};

// Makes levels/level_N.input: game_flow_tests --gtest_also_run_disabled_tests
// --gtest_filter='Levels/CampaignRun.DISABLED_RecordRun/*'
TEST_P(CampaignRun, DISABLED_RecordRun) {
    const int index = GetParam();
    ASSERT_TRUE(StartLevel(index));
    Runner runner(cells_, *input_);
    int frame = 0;
    for (; frame < kMaxFrames && !finish_.arrived; ++frame) {
        if (index == 0) runner.HoldRightAndJump(frame);
        else runner.Frame(frame, HeroPosition(), hero_->CharacterController()->State.Below, hero_->Velocity().y);
        Step();
    }
    ASSERT_TRUE(finish_.arrived) << "the runner got stuck at x " << HeroPosition().x << ", y " << HeroPosition().y;
    EXPECT_TRUE(runner.recording.Save(RunPath(index)));
    std::printf("level %d: finished in %.1f s\n", index, frame * kFrame);
}

// The twelve levels stored as level files.
INSTANTIATE_TEST_SUITE_P(Levels, CampaignRun, testing::Values(0, 1, 2, 3, 5, 6, 7, 8, 10, 11, 12, 13),
                         [](const testing::TestParamInfo<int>& info) { return "level_" + std::to_string(info.param); });

}  // namespace
