/*
 * Moves the map's hero by two indices: _currentIndex names the way point he stands at or heads
 * for, _targetIndex the one where the walk ends, negative while he stands. GoToWayPoint just
 * stores the target and the callback; Update then does the walking frame by frame and runs the
 * callback on arrival. Snapping calls set the position at once. A target given in the middle of a
 * leg takes effect when that leg is done, since _currentIndex stays as it is.
 */
#include "screens/world_map/WorldMapWoodhew.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "foundation/model/GameModel.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"
#include "foundation/sprite_animation/ImageAnimator.h"
#include "screens/world_map/LevelTileView.h"

namespace Game::UI::Views {

WOODHEW_TYPE(WorldMapWoodhew, "Game.UI.Views.WorldMapWoodhew") {}

void WorldMapWoodhew::AnimationsSet::Fields(engine::FieldVisitor& v) {
    v.Field("IdleAnimationClip", IdleAnimationClip);
    v.Field("WalkAnimationClip", WalkAnimationClip);
    v.Field("CelebrateAnimationClip", CelebrateAnimationClip);
}

void WorldMapWoodhew::WayPoint::Fields(engine::FieldVisitor& v) {
    v.Field("Point", Point);
    v.Field("LevelTile", LevelTile);
}

void WorldMapWoodhew::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_imageAnimator", _imageAnimator);
    v.Field("_woodhewAnimations", _woodhewAnimations);
    v.Field("_bearAnimations", _bearAnimations);
    v.Field("_wayPoints", _wayPoints);
    v.Field("_rectTransform", _rectTransform);
    v.Field("_gameModel", _gameModel);
}

// Without a game model the Woodhew set is used; a character other than Woodhew gets the bear set.
const WorldMapWoodhew::AnimationsSet& WorldMapWoodhew::CurrentAnimationsSet() const {
    const bool woodhew = !_gameModel || _gameModel->MainPlayerCharacter == Character::Woodhew;
    return woodhew ? _woodhewAnimations : _bearAnimations;
}

void WorldMapWoodhew::Play(SpriteAnimationsSystem::FramesAnimationClip* clip, bool restart) {
    if (auto* animator = _imageAnimator.get(); animator && clip) animator->SetAnimation(0, clip, restart, true);
}

// Mirrors the image through the sign of its x scale. The x size is overwritten with 1 or -1, while
// y and z keep their values.
void WorldMapWoodhew::Face(bool right) {
    auto* animator = _imageAnimator.get();
    auto* image = animator ? animator->Image() : nullptr;
    if (!image) return;
    auto& t = image->transform();
    engine::Vec3 scale = t.localScale();
    scale.x = right ? 1.0f : -1.0f;
    t.SetLocalScale(scale);
}

void WorldMapWoodhew::FaceToward(float x) { Face(x > Position().x); }

engine::Vec2 WorldMapWoodhew::Position() const {
    return _rectTransform ? _rectTransform->anchoredPosition() : engine::Vec2{};
}

// The index is not checked here, so callers must pass one in range. A way point without a Point
// yields the hero's own position: its distance is zero, and a walk passes it as already reached.
engine::Vec2 WorldMapWoodhew::WayPointPosition(int index) const {
    const auto& point = _wayPoints[static_cast<size_t>(index)].Point;
    return point ? point->anchoredPosition() : Position();
}

void WorldMapWoodhew::SnapTo(int index) {
    if (auto* rect = _rectTransform.get()) rect->SetAnchoredPosition(WayPointPosition(index));
    FaceToward(WayPointPosition(index).x);
}

int WorldMapWoodhew::GetIndexOfWayPointWith(const LevelTileView* tile) const {
    if (!tile) return -1;
    for (size_t i = 0; i < _wayPoints.size(); ++i)
        if (_wayPoints[i].LevelTile.get() == tile) return static_cast<int>(i);
    return -1;
}

void WorldMapWoodhew::SetLevelTile(LevelTileView* tile) {
    const int index = GetIndexOfWayPointWith(tile);
    if (index < 0) return;
    // Ends a walk in progress; with the old target left in place, the next Update would set off
    // again from the new spot.
    _targetIndex = -1;
    _currentIndex = index;
    SnapTo(index);
}

void WorldMapWoodhew::SetPositionOnWayPoint(int index) {
    if (index < 0 || index >= WayPointsCount()) return;
    // Target and current are equal instead of the target being -1, so the next Update finds
    // distance zero, plays the idle clip and runs a callback that is still stored.
    _targetIndex = _currentIndex = index;
    SnapTo(index);
}

void WorldMapWoodhew::GoToLevelTile(LevelTileView* tile, std::function<void()> callback) {
    const int index = GetIndexOfWayPointWith(tile);
    if (index < 0) {
        // Waiting for an arrival that cannot come would hold up whoever waits for the callback.
        engine::Log::Error("Couldn't find way point of level tile, level: " +
                           std::to_string(tile ? tile->LevelIndex() : LevelTileView::kNoLevel));
        if (callback) callback();
        return;
    }
    GoToWayPoint(index, std::move(callback));
}

void WorldMapWoodhew::GoToWayPoint(int index, std::function<void()> callback) {
    // Replaces the callback of an unfinished walk, which is then dropped without being run. The
    // index may be too high, as Update caps it at the last way point; a negative one means
    // standing still.
    _reachedTargetCallback = std::move(callback);
    _targetIndex = index;
}

// Update sets no clip while the hero stands, so the celebration is not replaced until he walks,
// arrives or is enabled again.
void WorldMapWoodhew::Celebrate() { Play(CurrentAnimationsSet().CelebrateAnimationClip.get(), true); }

void WorldMapWoodhew::OnEnable() { Play(CurrentAnimationsSet().IdleAnimationClip.get(), true); }

void WorldMapWoodhew::Update() {
    if (_wayPoints.empty()) return;
    // Must follow the empty check: with no way points the upper bound would be -1, below the lower
    // one, which std::clamp does not allow.
    _currentIndex = std::clamp(_currentIndex, 0, WayPointsCount() - 1);
    if (_targetIndex < 0) {
        const auto& current = _wayPoints[static_cast<size_t>(_currentIndex)];
        const auto* tileRect = current.LevelTile ? current.LevelTile->RectTransform() : nullptr;
        // While standing, the hero looks at the tile beside his way point, or at the way point
        // itself when it has no tile.
        FaceToward(tileRect ? tileRect->anchoredPosition().x : WayPointPosition(_currentIndex).x);
        return;
    }
    _targetIndex = std::min(_targetIndex, WayPointsCount() - 1);

    const engine::Vec2 position = Position();
    const engine::Vec2 toPoint = WayPointPosition(_currentIndex) - position;
    const float squared = toPoint.x * toPoint.x + toPoint.y * toPoint.y;
    if (squared < kArrivalDistance * kArrivalDistance) {
        if (_currentIndex == _targetIndex) {
            _targetIndex = -1;
            Play(CurrentAnimationsSet().IdleAnimationClip.get(), true);
            // The target is cleared and the callback moved out before the call, so a callback that
            // starts the next walk keeps its new target and callback.
            auto callback = std::move(_reachedTargetCallback);
            _reachedTargetCallback = nullptr;
            if (callback) callback();
        } else {
            // From way point 2 to target 5 the index goes 3, 4, 5, one change per arrival; the
            // frame that changes it does not move the hero.
            _currentIndex += _targetIndex > _currentIndex ? 1 : -1;
        }
        return;
    }

    const float distance = std::sqrt(squared);
    const engine::Vec2 direction = distance < 0.00001f ? engine::Vec2{} : toPoint * (1.0f / distance);
    // Never past the way point: a long frame would otherwise overshoot the arrival disc for good.
    const float step = std::min(kSpeed * engine::Time::DeltaTime(), distance);
    // At 60 frames a second a step is 222 / 60 = 3.7: from 10 away the hero gets to 6.3, 2.6 and
    // then 0, and the following frame counts as the arrival.
    if (auto* rect = _rectTransform.get()) rect->SetAnchoredPosition(position + direction * step);
    // Asked for on every moving frame, hence without restart; restarting would hold the walk at
    // its first frame.
    Play(CurrentAnimationsSet().WalkAnimationClip.get(), false);
    Face(direction.x > 0);
}

}  // namespace Game::UI::Views
