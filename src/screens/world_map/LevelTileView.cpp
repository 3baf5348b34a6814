/*
 * Drives one map tile from three public flags that outside code sets and from references filled in
 * through Fields. UpdateGraphics turns the flags into a sprite and an outline, while Unlock,
 * Complete and Shake share one routine that steps through a list of sprites. Unlock and Complete
 * change their flag when the frames have run out, just before the caller's callback. The best
 * score goes its own way: it is worked out from the game model when the tile is enabled, not from
 * the Completed flag.
 */
#include "screens/world_map/LevelTileView.h"

#include <stdexcept>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/model/GameLevel.h"
#include "foundation/model/GameModel.h"
#include "foundation/save_system/HighScoresData.h"
#include "screens/world_map/HighScoreLabel.h"

namespace Game::UI::Views {

WOODHEW_TYPE(LevelTileView, "Game.UI.Views.LevelTileView") {}

namespace {
void SetShown(engine::ui::Image* image, bool shown) {
    if (image) image->gameObject().SetActive(shown);
}
}  // namespace

void LevelTileView::ConnectedTiles::Fields(engine::FieldVisitor& v) {
    v.Field("Up", Up);
    v.Field("Right", Right);
    v.Field("Down", Down);
    v.Field("Left", Left);
}

void LevelTileView::MoveEvents::Fields(engine::FieldVisitor& v) {
    v.Field("Up", Up);
    v.Field("Right", Right);
    v.Field("Down", Down);
    v.Field("Left", Left);
}

void LevelTileView::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_image", _image);
    v.Field("_levelLocked", _levelLocked);
    v.Field("_bossLevelLocked", _bossLevelLocked);
    v.Field("_levelUnlockedNotCompleted", _levelUnlockedNotCompleted);
    v.Field("_levelUnlockedCompleted", _levelUnlockedCompleted);
    v.Field("_unlockAnimationFrames", _unlockAnimationFrames);
    v.Field("_unlockBossAnimationFrames", _unlockBossAnimationFrames);
    v.Field("_completeAnimationFrames", _completeAnimationFrames);
    v.Field("_lockedShakeFrames", _lockedShakeFrames);
    v.Field("_bossLevel", _bossLevel);
    v.Field("_outlineLevel", _outlineLevel);
    v.Field("_outlineLevelBoss", _outlineLevelBoss);
    v.Field("_level", _level);
    v.Field("_rectTransform", _rectTransform);
    v.Field("_connectedTiles", _connectedTiles);
    v.Field("_moveEvents", _moveEvents);
    v.Field("_button", _button);
    v.Field("_highScoreLabel", _highScoreLabel);
    v.Field("_highScoresData", _highScoresData);
    v.Field("_gameModel", _gameModel);
}

int LevelTileView::LevelIndex() const { return _level ? _level->Index() : kNoLevel; }

// Nothing else refreshes the score, so a level completed while its tile is enabled gets its label
// the next time the tile is enabled.
void LevelTileView::OnEnable() { RefreshHighScore(); }

void LevelTileView::RefreshHighScore() {
    auto* label = _highScoreLabel.get();
    if (!label) return;
    const auto* model = _gameModel.get();
    // Without a model or its value nothing counts as unlocked, and the label stays hidden.
    const int unlocked = model && model->UnlockedLevelIndex ? model->UnlockedLevelIndex->Value() : 0;
    const int index = LevelIndex();
    // With 5 as the unlocked index, levels 0 to 4 are completed and 5 is not. kNoLevel needs its
    // own test: as INT_MIN it is below 5 too and would pass for a completed level.
    const bool completed = index != kNoLevel && index < unlocked;
    label->gameObject().SetActive(completed);
    if (completed) label->SetScore(_highScoresData ? _highScoresData->GetScore(index) : 0);
}

void LevelTileView::ShowSprite(engine::render::Sprite* sprite) {
    auto* image = _image.get();
    if (!image) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
}

void LevelTileView::UpdateGraphics() {
    // The boss look lasts only while the tile is locked; afterwards a boss tile shares the normal
    // sprites and the normal outline.
    const bool lockedBoss = _bossLevel && Locked;
    if (lockedBoss)
        ShowSprite(_bossLevelLocked.get());
    else if (Locked)
        ShowSprite(_levelLocked.get());
    else
        ShowSprite(Completed ? _levelUnlockedCompleted.get() : _levelUnlockedNotCompleted.get());
    // The two conditions exclude each other, so at most one outline is on, and none on an
    // unselected tile.
    SetShown(_outlineLevel.get(), Selected && !lockedBoss);
    SetShown(_outlineLevelBoss.get(), Selected && lockedBoss);
}

// Holds a pointer to the list across its waits, so the list must outlive the routine; the callers
// pass the tile's own fields. The last frame is held for frameTime as well before atEnd runs, so
// 10 frames of 0.07 s take about 0.7 s. An empty list runs atEnd without waiting.
engine::Routine LevelTileView::Co_PlayFrames(const std::vector<engine::Ref<engine::render::Sprite>>* frames,
                                             float frameTime, std::function<void()> atEnd) {
    for (const auto& frame : *frames) {
        ShowSprite(frame.get());
        co_await engine::WaitSeconds(frameTime);
    }
    if (atEnd) atEnd();
}

void LevelTileView::Unlock(std::function<void()> callback) {
    const auto* frames = _bossLevel ? &_unlockBossAnimationFrames : &_unlockAnimationFrames;
    StartRoutine(Co_PlayFrames(frames, kUnlockFrameTime, [this, callback = std::move(callback)] {
        // Locked stays true while the frames play, and changes before the callback so that the
        // callback sees the new state. The sprite is left on the last frame until UpdateGraphics
        // or another animation replaces it.
        Locked = false;
        if (callback) callback();
    }));
}

void LevelTileView::Complete(std::function<void()> callback) {
    StartRoutine(Co_PlayFrames(&_completeAnimationFrames, kCompleteFrameTime, [this, callback = std::move(callback)] {
        // Set ahead of the callback, so an UpdateGraphics called from there already picks the
        // completed sprite of an unlocked tile.
        Completed = true;
        if (callback) callback();
    }));
}

void LevelTileView::Shake() {
    if (_bossLevel) return;
    StopRoutine(_shake);  // a second choice restarts the shake rather than running two at once
    // With no end action the tile rests on the last shake frame, and no flag changes.
    _shake = StartRoutine(Co_PlayFrames(&_lockedShakeFrames, kShakeFrameTime, nullptr));
}

LevelTileView* LevelTileView::GrabConnectedTileByDirection(MapDirection direction) const {
    switch (direction) {
        case MapDirection::Up: return _connectedTiles.Up.get();
        case MapDirection::Right: return _connectedTiles.Right.get();
        case MapDirection::Down: return _connectedTiles.Down.get();
        case MapDirection::Left: return _connectedTiles.Left.get();
    }
    // Reached only by a value cast from outside the enum. A direction without a neighbour is no
    // error and returns null.
    throw std::out_of_range("direction");
}

void LevelTileView::InvokeMoveEvent(MapDirection direction) {
    switch (direction) {
        case MapDirection::Up: _moveEvents.Up.Invoke(); return;
        case MapDirection::Right: _moveEvents.Right.Invoke(); return;
        case MapDirection::Down: _moveEvents.Down.Invoke(); return;
        case MapDirection::Left: _moveEvents.Left.Invoke(); return;
    }
    throw std::out_of_range("direction");
}

}  // namespace Game::UI::Views
