/*
 * Runs one world by flags on its tiles: Locked, Completed and Selected are the state, and the
 * cursor is simply the tile whose Selected is set. The screen sets the flags through
 * SetLevelsUnlocked and SetCurrentLevel; after that, input in Update or a tile click moves the
 * cursor and sends the walker after it, and choosing a tile hands it to the select callback. The
 * completion calls chain through callbacks, which also run when a tile or walker is missing, so
 * that a waiting sequence can go on.
 */
#include "screens/world_map/WorldView.h"

#include <string>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Player.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "flow/input_players/InputPlayersManager.h"  // header-only use: screens do not link game_flow
#include "flow/startup/GameEngine.h"                 // header-only use
#include "screens/world_map/WorldMapBarrier.h"
#include "screens/world_map/WorldMapViewController.h"
#include "screens/world_map/WorldMapWoodhew.h"

namespace Game::UI::Views {

WOODHEW_TYPE(WorldView, "Game.UI.Views.WorldView") {}

void WorldView::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_levelTileView", _levelTileView);
    v.Field("_worldMapBarrier", _worldMapBarrier);
    v.Field("_woodhew", _woodhew);
    v.Field("_moveCursorSfx", _moveCursorSfx);
}

void WorldView::InjectDependencies(engine::di::Injector& in) { in.Get(_inputPlayersManager); }

void WorldView::Awake() {
    // Each listener holds a reference to its own tile and tests it at click time, so a click for a
    // tile that is gone does nothing.
    for (auto& ref : _levelTileView) {
        auto* tile = ref.get();
        if (auto* button = tile ? tile->Button() : nullptr)
            button->onClick.AddListener(this, [this, target = engine::Ref<LevelTileView>(tile)] {
                if (target) HandleTileClick(target.get());
            });
    }
}

bool WorldView::Mobile() const { return GameEngine::Platform == GameEngine::GamePlatform::Mobile; }

bool WorldView::HasTiles() const {
    for (const auto& tile : _levelTileView)
        if (tile) return true;
    return false;
}

// Returns the first match in list order; empty entries are skipped.
LevelTileView* WorldView::FindTile(int n) const {
    for (const auto& tile : _levelTileView)
        if (tile && tile->LevelIndex() == n) return tile.get();
    return nullptr;
}

LevelTileView* WorldView::SelectedTile() const {
    for (const auto& tile : _levelTileView)
        if (tile && tile->Selected) return tile.get();
    return nullptr;
}

// kNoLevel doubles as the mark for "nothing found yet", so the first tile is taken whatever its
// index. Tiles 12, 10, 11 give 10.
int WorldView::GetFirstLevelIndex() const {
    int first = LevelTileView::kNoLevel;
    for (const auto& tile : _levelTileView)
        if (tile && (first == LevelTileView::kNoLevel || tile->LevelIndex() < first)) first = tile->LevelIndex();
    return first;
}

int WorldView::GetLastLevelIndex() const {
    int last = LevelTileView::kNoLevel;
    for (const auto& tile : _levelTileView)
        if (tile && tile->LevelIndex() > last) last = tile->LevelIndex();
    return last;
}

// With tiles 10 to 14, u = 12 gives 12 and u = 20 gives 14; u = 7 matches no tile and falls back
// to 10.
int WorldView::GetLastOrFirstUnlockedLevelIndex(int u) const {
    int best = LevelTileView::kNoLevel;
    for (const auto& tile : _levelTileView)
        if (tile && tile->LevelIndex() <= u && tile->LevelIndex() > best) best = tile->LevelIndex();
    return best == LevelTileView::kNoLevel ? GetFirstLevelIndex() : best;
}

bool WorldView::IsLastLevelCompleted() const {
    const auto* last = HasTiles() ? FindTile(GetLastLevelIndex()) : nullptr;
    return last && last->Completed;
}

// The unlocked level itself is neither locked nor completed: with index 5, tile 4 is completed, 5
// is open and 6 is locked. This sets the flags without the Complete or Unlock calls, and those are
// skipped later for tiles already in that state.
void WorldView::SetLevelsUnlocked(int unlockedIndex) {
    for (const auto& ref : _levelTileView) {
        auto* tile = ref.get();
        if (!tile) continue;
        tile->Locked = tile->LevelIndex() > unlockedIndex;
        tile->Completed = tile->LevelIndex() < unlockedIndex;
        tile->UpdateGraphics();
    }
}

void WorldView::PlaceHandPointer(LevelTileView& tile, bool glide) {
    auto* hand = _parent ? _parent->HandPointer() : nullptr;
    auto* rect = tile.RectTransform();
    if (!hand || !rect) return;
    const engine::Vec2 at = rect->anchoredPosition() - engine::Vec2{0, kHandPointerBelow};
    // A glide still running would go on pulling the pointer to its old tile, so it is stopped
    // before either kind of placement.
    engine::tween::Kill(hand);
    // Gliding does not activate the pointer; it counts on an earlier placement without glide, as
    // made by SetCurrentLevel, to have shown it.
    if (glide) {
        engine::ui::TweenAnchorPos(*hand, at, kHandPointerGlide);
        return;
    }
    hand->gameObject().SetActive(true);
    hand->SetAnchoredPosition(at);
}

// Rewrites Selected on each tile, which also clears the previous cursor. The walker is put beside
// the tile at once, without walking. A number other than -1 that has no tile leaves walker and
// pointer as they were.
void WorldView::SetCurrentLevel(int n) {
    LevelTileView* selected = nullptr;
    for (const auto& ref : _levelTileView) {
        auto* tile = ref.get();
        if (!tile) continue;
        tile->Selected = tile->LevelIndex() == n;
        tile->UpdateGraphics();
        if (tile->Selected && !selected) selected = tile;
    }
    if (selected) {
        if (auto* walker = _woodhew.get()) walker->SetLevelTile(selected);
        if (Mobile()) PlaceHandPointer(*selected, false);
    } else if (n == -1 && Mobile()) {
        if (auto* hand = _parent ? _parent->HandPointer() : nullptr) hand->gameObject().SetActive(false);
    }
}

void WorldView::LogMissingTile(int n) const { engine::Log::Error("Couldn't find level tile, level: " + std::to_string(n)); }

// The walk comes first and the tile unlocks on arrival. The tile is tested again then, since it
// may be gone or already unlocked by that time; in both cases the callback runs directly. A
// missing walker is handled like a missing tile.
void WorldView::UnlockLevel(int n, std::function<void()> callback) {
    auto* tile = FindTile(n);
    auto* walker = _woodhew.get();
    if (!tile || !walker) {
        LogMissingTile(n);
        if (callback) callback();
        return;
    }
    walker->GoToLevelTile(tile, [target = engine::Ref<LevelTileView>(tile), callback = std::move(callback)] {
        if (target && target->Locked)
            target->Unlock(callback);
        else if (callback)
            callback();
    });
}

void WorldView::CompleteLevel(int n, std::function<void()> callback) {
    auto* tile = FindTile(n);
    if (!tile) {
        LogMissingTile(n);
        if (callback) callback();
        return;
    }
    engine::Log::Info(std::string("level tile completed: ") + (tile->Completed ? "True" : "False"));
    // A tile already marked completed is not completed twice. Calling SetLevelsUnlocked with an
    // index above n beforehand therefore reduces this to the callback.
    if (tile->Completed) {
        if (callback) callback();
        return;
    }
    tile->Complete(std::move(callback));
}

void WorldView::SetWoodhewAtFirstWayPoint() {
    if (auto* walker = _woodhew.get()) walker->SetPositionOnWayPoint(0);
}

// The result tells whether the tile exists; it is true even when there is no walker to place.
bool WorldView::SetWoodhewPositionNearLevel(int n) {
    auto* tile = FindTile(n);
    if (!tile) {
        LogMissingTile(n);
        return false;
    }
    if (auto* walker = _woodhew.get()) walker->SetLevelTile(tile);
    return true;
}

// Returns whether the tile exists, not whether a walk began: with a tile but no walker the
// callback has already run and the result is still true.
bool WorldView::MoveWoodhewToPositionNearLevel(int n, std::function<void()> callback) {
    auto* tile = FindTile(n);
    auto* walker = _woodhew.get();
    if (!tile || !walker) {
        LogMissingTile(n);
        if (callback) callback();
        return tile != nullptr;
    }
    walker->GoToLevelTile(tile, std::move(callback));
    return true;
}

void WorldView::MoveWoodhewToLastWayPoint(std::function<void()> callback) {
    auto* walker = _woodhew.get();
    // Without way points the walker's Update returns early and would not report an arrival, so the
    // callback has to run here.
    if (!walker || walker->WayPointsCount() == 0) {
        if (callback) callback();
        return;
    }
    walker->GoToWayPoint(walker->WayPointsCount() - 1, std::move(callback));
}

void WorldView::SetWoodhewCelebrate() {
    if (auto* walker = _woodhew.get()) walker->Celebrate();
}

void WorldView::PlayCursorSound() {
    if (auto* sfx = _moveCursorSfx.get()) sfx->Play();
}

// Does not test AllowMovement itself; Update does so before calling. The walker gets no callback,
// and quick moves in a row just replace its target.
void WorldView::Move(Directions direction) {
    auto* selected = SelectedTile();
    if (!selected) return;
    selected->InvokeMoveEvent(direction);
    auto* next = selected->GrabConnectedTileByDirection(direction);
    if (!next) return;
    PlayCursorSound();
    selected->Selected = false;
    selected->UpdateGraphics();
    next->Selected = true;
    next->UpdateGraphics();
    if (auto* walker = _woodhew.get()) walker->GoToLevelTile(next, nullptr);
}

void WorldView::Select() {
    if (!AllowMovement) return;
    auto* selected = SelectedTile();
    if (!selected) return;
    // A locked tile shakes and is still passed to the callback, so a call does not mean that the
    // level is open.
    if (selected->Locked) selected->Shake();
    if (_selectCallback) _selectCallback(selected);
}

// The first click on a tile brings the cursor there, and a click on the tile under the cursor
// chooses it.
void WorldView::HandleTileClick(LevelTileView* tile) {
    if (!AllowMovement || !tile) return;
    PlayCursorSound();
    if (tile->Selected) {
        Select();
        return;
    }
    // The old tile is cleared before the new one is set, because SelectedTile returns the first
    // selected tile and would otherwise find the wrong one.
    if (auto* old = SelectedTile()) {
        old->Selected = false;
        old->UpdateGraphics();
    }
    tile->Selected = true;
    tile->UpdateGraphics();
    if (Mobile()) PlaceHandPointer(*tile, true);
    if (auto* walker = _woodhew.get()) walker->GoToLevelTile(tile, nullptr);
}

void WorldView::Update() {
    if (!AllowMovement) return;
    auto* player = _inputPlayersManager ? _inputPlayersManager->MainPlayer() : nullptr;
    if (!player) return;
    // The buttons are tested one after another, so Up and Right in the same frame make two moves,
    // the second from the tile the first one reached, and Accept then chooses the final tile.
    if (player->GetButtonDown("Up")) Move(Directions::Up);
    if (player->GetButtonDown("Down")) Move(Directions::Down);
    if (player->GetButtonDown("Left")) Move(Directions::Left);
    if (player->GetButtonDown("Right")) Move(Directions::Right);
    if (player->GetButtonDown("Accept")) Select();
}

}  // namespace Game::UI::Views
