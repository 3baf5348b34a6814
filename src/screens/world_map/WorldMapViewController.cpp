/*
 * Runs the world map screen, where one world out of a list is active at a time. Show opens it for
 * choosing a level: it picks the world to start in, and ShowWorld activates that world, sets its
 * tiles and wires the choice back to a one-shot callback. ShowCompleted opens it after a win and
 * plays a timed routine that can lead into the next world before it calls back. PreviousWorld and
 * NextWorld swap worlds under the fade cover and are refused while a fade or the completion
 * routine runs. The unlocked level index steers what is shown throughout.
 */
#include "screens/world_map/WorldMapViewController.h"

#include <algorithm>
#include <map>
#include <string>

#include "engine/core/ContentCheck.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Player.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "flow/input_players/InputPlayersManager.h"  // header-only use: screens do not link game_flow
#include "flow/startup/GameEngine.h"                 // header-only use
#include "foundation/levels/LevelsManager.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "screens/world_map/WorldMapBarrier.h"
#include "screens/world_map/WorldMapFadeInOut.h"
#include "screens/world_map/WorldMapWoodhew.h"
#include "screens/world_map/WorldView.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(WorldMapViewController, "Game.UI.ViewControllers.WorldMapViewController") {
    type.Method("PreviousWorld", &WorldMapViewController::PreviousWorld);
    type.Method("NextWorld", &WorldMapViewController::NextWorld);
    type.Method("HandleBackButton", &WorldMapViewController::HandleBackButton);
}

using Views::WorldView;

namespace {
void SetShown(engine::ui::Button* button, bool shown) {
    if (button) button->gameObject().SetActive(shown);
}

void SetLook(engine::ui::Button* button, engine::render::Sprite* sprite) {
    auto* image = button ? button->gameObject().GetComponent<engine::ui::Image>() : nullptr;
    if (image) image->SetSprite(sprite);
}
}  // namespace

void WorldMapViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_worldsViews", _worldsViews);
    v.Field("_unlockedLevelIndex", _unlockedLevelIndex);
    v.Field("_worldMapFadeInOut", _worldMapFadeInOut);
    v.Field("_backButton", _backButton);
    v.Field("_prevWorldButton", _prevWorldButton);
    v.Field("_nextWorldButton", _nextWorldButton);
    v.Field("_prevButtonInActive", _prevButtonInActive);
    v.Field("_prevButtonActive", _prevButtonActive);
    v.Field("_nextButtonInActive", _nextButtonInActive);
    v.Field("_nextButtonActive", _nextButtonActive);
    v.Field("_handPointer", _handPointer);
}

// Walks every tile of every world and records which tile holds which level index, then looks for
// gaps. It reports missing barriers, way points and levels, duplicate indices, and indices that no
// tile holds.
void WorldMapViewController::CheckContent(engine::ContentCheck& check) const {
    using QTools::Modules::LevelsSystem::LevelsManager;
    int levels = static_cast<int>(LevelsManager::LoadLevelsFromResources("Levels/").size());
    std::map<int, std::string> owners;
    for (size_t w = 0; w < _worldsViews.size(); ++w) {
        const WorldView* world = _worldsViews[w].get();
        if (!world) continue;  // a broken reference is reported by the loader
        const std::string where = "_worldsViews/" + std::to_string(w);
        // The last world is exempt, as no world follows it.
        if (w + 1 < _worldsViews.size() && !world->GetWorldMapBarrier())
            check.Report(where, "world " + std::to_string(w + 1) + " has no barrier, so the map cannot pass into the next world");
        const auto* walker = world->Woodhew();
        for (const auto& ref : world->Tiles()) {
            const Views::LevelTileView* tile = ref.get();
            if (!tile) continue;
            const int index = tile->LevelIndex();
            const std::string name = "tile \"" + tile->gameObject().name() + "\"";
            if (!walker || walker->GetIndexOfWayPointWith(tile) < 0)
                check.Report(where, name + " has no way point of the walker");
            // Left out of the owners, where two tiles without level would share the key kNoLevel
            // and be reported as duplicates.
            if (index == Views::LevelTileView::kNoLevel) {
                check.Report(where, name + " has no level");
                continue;
            }
            const std::string place = "world " + std::to_string(w + 1) + " " + name;
            // emplace keeps the first owner, so a third tile with the same index is again reported
            // against the first one.
            if (auto [it, fresh] = owners.emplace(index, place); !fresh)
                check.Report(where, "level index " + std::to_string(index) + " is on two tiles: " + it->second + " and " + place);
        }
    }
    // Without the level records at hand, every index below the highest on a tile is still wanted.
    if (!owners.empty()) levels = std::max(levels, owners.rbegin()->first + 1);
    // With 20 level records and 14 as the highest index on a tile, 15 to 19 are reported; with no
    // records the check ends at 14.
    for (int i = 0; i < levels; ++i)
        if (!owners.contains(i)) check.Report("_worldsViews", "level index " + std::to_string(i) + " is on no tile");
}

void WorldMapViewController::InjectDependencies(engine::di::Injector& in) {
    in.Get(_levelsManager);
    in.Get(_inputPlayersManager);
}

bool WorldMapViewController::Mobile() const { return GameEngine::Platform == GameEngine::GamePlatform::Mobile; }

// Read afresh on each call. A missing value counts as 0, which leaves the map at its first level.
int WorldMapViewController::Unlocked() const { return _unlockedLevelIndex ? _unlockedLevelIndex->Value() : 0; }

int WorldMapViewController::LevelsCount() const {
    return _levelsManager ? static_cast<int>(_levelsManager->Levels().size()) : 0;
}

void WorldMapViewController::Awake() {
    for (auto& world : _worldsViews)
        if (world) world->Initialize(this);
    if (auto* b = _backButton.get()) b->onClick.AddListener(this, [this] { HandleBackButton(); });
    if (auto* b = _prevWorldButton.get()) b->onClick.AddListener(this, [this] { PreviousWorld(); });
    if (auto* b = _nextWorldButton.get()) b->onClick.AddListener(this, [this] { NextWorld(); });
    if (auto* hand = _handPointer.get()) hand->gameObject().SetActive(Mobile());
}

WorldView* WorldMapViewController::WorldWithLevel(int levelIndex) const {
    for (const auto& world : _worldsViews)
        if (world && world->ContainsLevel(levelIndex)) return world.get();
    return nullptr;
}

// Relies on ShowWorld and ShowCompleted hiding the other worlds before they activate one; with
// several active, the first in the list would win. Returns -1 when none is active.
int WorldMapViewController::ActiveWorldPosition() const {
    for (size_t i = 0; i < _worldsViews.size(); ++i)
        if (_worldsViews[i] && _worldsViews[i]->gameObject().activeSelf()) return static_cast<int>(i);
    return -1;
}

int WorldMapViewController::PositionOf(const WorldView* world) const {
    for (size_t i = 0; i < _worldsViews.size(); ++i)
        if (_worldsViews[i].get() == world) return static_cast<int>(i);
    return -1;
}

void WorldMapViewController::ShowButtons(bool back, bool worlds) {
    SetShown(_backButton.get(), back);
    SetShown(_prevWorldButton.get(), worlds);
    SetShown(_nextWorldButton.get(), worlds);
}

void WorldMapViewController::Show(SelectCallback selectCallback, std::function<void()> backCallback) {
    // Both callbacks are kept until they are used once or the screen is disabled, so each Show has
    // to bring its own.
    _selectCallback = std::move(selectCallback);
    _backCallback = std::move(backCallback);
    gameObject().SetActive(true);
    const int u = Unlocked();
    if (Mobile())
        ShowButtons(true, u > kWorldButtonsAbove);
    else
        ShowButtons(false, false);

    // Once everything is unlocked there is no level at index u, and the map opens at the start
    // instead: with 40 levels, 39 stays 39 but 40 becomes 0.
    const int selected = u >= LevelsCount() ? 0 : u;
    auto* world = WorldWithLevel(selected);
    if (!world) {
        engine::Log::Error("couldn't find level with an index of: " + std::to_string(selected));
        return;
    }
    // Must be set before the buttons are updated, because their look is worked out from this
    // world's position.
    _currentWorldView = world;
    if (Mobile()) UpdateNextPrevButtonsInteractable();
    ShowWorld(world, selected, true, true);
}

// The one place that makes a world ready for play. Either the unlock of the world's first level is
// played, if that is the level just reached and the caller allows it, or the tiles take their
// state at once. Without allowMovement the world is merely displayed: no level becomes current
// afterwards and no select callback is set.
void WorldMapViewController::ShowWorld(WorldView* world, int selected, bool allowMovement, bool allowFirstLevelAnimation) {
    if (!world) return;
    for (auto& other : _worldsViews) {
        if (!other) continue;
        other->gameObject().SetActive(false);
        other->AllowMovement = false;
    }
    world->gameObject().SetActive(true);
    world->SetWoodhewAtFirstWayPoint();

    const int u = Unlocked();
    auto filter = [this](Views::LevelTileView* tile) {
        // A locked tile is turned away here, before HandleLevelChosen, so that it does not use up
        // the one-shot callback.
        if (!tile || tile->Locked) return;
        HandleLevelChosen(tile->GameLevel());
    };
    if (allowFirstLevelAnimation && world->IsLevelFirst(u)) {
        // Stops one short of u, so that the first tile is still to be unlocked when its animation
        // starts. With u = 10, 9 is passed here, UnlockLevel plays 10, and 10 becomes current when
        // that is done.
        world->SetLevelsUnlocked(u - 1);
        world->SetCurrentLevel(-1);
        // The callback holds a Ref instead of the bare pointer, as the world may be gone by the
        // time the animation ends.
        world->UnlockLevel(u, [target = engine::Ref<WorldView>(world), u, allowMovement] {
            if (target && allowMovement) target->SetCurrentLevel(u);
        });
        if (allowMovement) world->SetSelectCallback(filter);
    } else {
        world->SetLevelsUnlocked(u);
        if (allowMovement) {
            // The last level is stepped back by one: out of 40 levels, 39 becomes 38, while 38
            // stays as it is.
            world->SetCurrentLevel(selected >= LevelsCount() - 1 ? selected - 1 : selected);
            world->SetSelectCallback(filter);
        }
    }
    if (auto* barrier = world->GetWorldMapBarrier()) barrier->SetGateState(world->IsLastLevelCompleted());
    // Movement was switched off for all worlds above and comes back last, once the tiles and the
    // current level are in place.
    world->AllowMovement = allowMovement;
}

void WorldMapViewController::HandleLevelChosen(Model::GameLevel* level) {
    // One-shot, like every action handed to a screen: a click and an Accept in one frame start once.
    auto run = std::move(_selectCallback);
    // A moved-from std::function has no guaranteed content, so it is emptied explicitly. Doing so
    // before the call lets the callback open the map again with a new action that is not then
    // erased.
    _selectCallback = nullptr;
    if (run) run(level);
}

void WorldMapViewController::PreviousWorld() {
    auto* fade = _worldMapFadeInOut.get();
    // The active world changes only at full cover, so a second press during the fade would still
    // count from the old position.
    if (_completing || (fade && fade->FadingInOut())) return;
    const int position = ActiveWorldPosition();
    if (position <= 0) return;
    // The neighbour is fixed now, as a Ref that is tested again when the cover is full.
    auto target = _worldsViews[static_cast<size_t>(position - 1)];
    auto atCover = [this, target] {
        if (!target) return;
        _currentWorldView = target;
        // On mobile the level depends on what is unlocked; elsewhere the map is entered at the
        // world's last level, the end nearest the world just left.
        const int selected =
            Mobile() ? target->GetLastOrFirstUnlockedLevelIndex(Unlocked()) : target->GetLastLevelIndex();
        ShowWorld(target.get(), selected, true, false);
        UpdateNextPrevButtonsInteractable();
    };
    if (fade)
        fade->FadeInOut(atCover, nullptr);
    else
        atCover();
}

void WorldMapViewController::NextWorld() {
    auto* fade = _worldMapFadeInOut.get();
    if (_completing || (fade && fade->FadingInOut())) return;
    const int position = ActiveWorldPosition();
    // Covers both no active world (-1) and the last one: with 3 worlds, position 2 stops here.
    if (position < 0 || position >= static_cast<int>(_worldsViews.size()) - 1) return;
    auto target = _worldsViews[static_cast<size_t>(position + 1)];
    auto atCover = [this, target] {
        if (!target) return;
        _currentWorldView = target;
        // Unlike PreviousWorld this allows the first-level animation, so entering a world whose
        // first level is the one just reached plays its unlock.
        ShowWorld(target.get(), target->GetFirstLevelIndex(), true, true);
        UpdateNextPrevButtonsInteractable();
    };
    if (fade)
        fade->FadeInOut(atCover, nullptr);
    else
        atCover();
}

// The back button and the Cancel input both end here. The callback is emptied before it runs, so
// the second of two in one frame finds nothing to do.
void WorldMapViewController::HandleBackButton() {
    auto run = std::move(_backCallback);
    _backCallback = nullptr;
    if (run) run();
}

void WorldMapViewController::UpdateNextPrevButtonsInteractable() {
    const int p = PositionOf(_currentWorldView.get());
    // The null test is needed besides the position, because PositionOf(nullptr) would match an
    // empty slot in the list.
    if (!_currentWorldView || p < 0) return;
    const int count = static_cast<int>(_worldsViews.size());
    // Only the look changes; a click at either end is stopped by the range checks in PreviousWorld
    // and NextWorld. With 3 worlds, position 0 greys the first button and position 2 the second.
    SetLook(_prevWorldButton.get(), (p < 1 ? _prevButtonInActive : _prevButtonActive).get());
    SetLook(_nextWorldButton.get(), (p < count - 1 ? _nextButtonActive : _nextButtonInActive).get());
}

void WorldMapViewController::Update() {
    auto* player = _inputPlayersManager ? _inputPlayersManager->MainPlayer() : nullptr;
    if (player && player->GetButtonDown("Cancel")) HandleBackButton();
}

void WorldMapViewController::OnDisable() {
    // The completion routine resets this flag at its own end, so a run cut off by hiding the
    // screen would otherwise keep both world switches blocked.
    _completing = false;
    _selectCallback = nullptr;
    _backCallback = nullptr;
}

// Shows the world of the level just won with the buttons hidden and movement off, and leaves the
// rest to the routine, which runs completedCallback when it is through.
void WorldMapViewController::ShowCompleted(int levelCompleted, std::function<void()> completedCallback) {
    ShowButtons(false, false);
    gameObject().SetActive(true);
    auto* world = WorldWithLevel(levelCompleted);
    if (!world) {
        engine::Log::Error("couldn't find level with an index of: " + std::to_string(levelCompleted));
        // The game waits for this callback: without it the flow would stand still on the map.
        if (completedCallback) completedCallback();
        return;
    }
    for (auto& other : _worldsViews) {
        if (!other) continue;
        other->gameObject().SetActive(false);
        other->AllowMovement = false;
    }
    world->gameObject().SetActive(true);
    // Set before the routine starts, so that PreviousWorld and NextWorld are refused from its
    // first step on.
    _completing = true;
    StartRoutine(Co_ShowCompletedCoroutine(world, levelCompleted, std::move(completedCallback)));
}

// Celebrates on the won tile, then takes one of three ways: the game's last level plays its
// completion, a world's last level with a barrier leads to the next world, and otherwise the
// walker goes on to tile c + 1. The ways meet again in the wait for the ready flag before the
// callback.
engine::Routine WorldMapViewController::Co_ShowCompletedCoroutine(WorldView* worldView, int c,
                                                                  std::function<void()> callback) {
    // A Ref can be tested after a wait, when the bare pointer might no longer be valid.
    const engine::Ref<WorldView> world(worldView);
    // Shared with the callbacks, which may outlive this routine.
    const auto record = std::make_shared<CompletionRecord>();
    // The wait conditions use this plain pointer, which holds because the routine itself keeps the
    // record alive while it waits.
    CompletionRecord* state = record.get();
    const bool isLastLevel = c == LevelsCount() - 1;

    world->AllowMovement = false;
    world->SetCurrentLevel(-1);
    // The walker celebrates on the tile just won, wherever the map last left him.
    world->SetWoodhewPositionNearLevel(c);
    world->SetWoodhewCelebrate();
    // For the game's last level c itself is passed, because its tile is still to be completed by
    // CompleteLevel below.
    world->SetLevelsUnlocked(isLastLevel ? c : Unlocked());

    co_await engine::WaitSeconds(kCelebrateTime);
    if (!world) {
        _completing = false;
        co_return;
    }
    if (!isLastLevel) world->SetWoodhewPositionNearLevel(c);
    state->ready = false;
    state->movingToNextWorld = world->IsLevelLast(c) && world->GetWorldMapBarrier();
    auto markReady = [record] { record->ready = true; };
    if (isLastLevel)
        world->CompleteLevel(c, markReady);
    else if (state->movingToNextWorld)
        state->ready = true;
    else
        world->MoveWoodhewToPositionNearLevel(c + 1, markReady);

    if (state->movingToNextWorld) {
        // Passes at once except when c is also the game's last level, whose completion animation
        // is then awaited first.
        co_await engine::WaitUntil([state] { return state->ready; });
        co_await engine::WaitSeconds(kBeforeNextWorld);
        auto atCover = [this] {
            // Looked up at full cover, when the finished world is still the active one. If no
            // world follows, the cover lifts on the same world again.
            const int position = ActiveWorldPosition();
            if (position < 0 || position + 1 >= static_cast<int>(_worldsViews.size())) return;
            auto* next = _worldsViews[static_cast<size_t>(position + 1)].get();
            // Movement stays off, so the next world is only looked at, though its first level may
            // still play its unlock.
            if (next) ShowWorld(next, next->GetFirstLevelIndex(), false, true);
        };
        if (auto* fade = _worldMapFadeInOut.get())
            fade->FadeInOut(atCover, nullptr);
        else
            atCover();
        // The fade runs by itself, so this time counts from its start and not from its end.
        co_await engine::WaitSeconds(kNextWorldTime);
    }
    // Holds back the two ways that stay in this world; after a move to the next world the flag is
    // already true.
    co_await engine::WaitUntil([state] { return state->ready; });
    // Reset before the callback, which may start another completion whose flag must not be cleared
    // from here.
    _completing = false;
    if (callback) callback();
}

}  // namespace Game::UI::ViewControllers
