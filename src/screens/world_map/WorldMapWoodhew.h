#pragma once
// The hero on the world map: stands at a way point or walks way point by way point, in index
// order, toward a target, and calls back once on arrival.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::ui {
class RectTransform;
}
namespace SpriteAnimationsSystem {
class FramesAnimationClip;
class ImageAnimator;
}
namespace Game::Model {
class GameModel;
}

namespace Game::UI::Views {

class LevelTileView;

class WorldMapWoodhew : public engine::Behaviour {
public:
    struct AnimationsSet {
        engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> IdleAnimationClip;
        engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> WalkAnimationClip;
        engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> CelebrateAnimationClip;
        void Fields(engine::FieldVisitor& v);
    };
    struct WayPoint {
        engine::Ref<engine::ui::RectTransform> Point;
        engine::Ref<LevelTileView> LevelTile;
        void Fields(engine::FieldVisitor& v);
    };

    static constexpr float kSpeed = 222;
    static constexpr float kArrivalDistance = 2.5f;

    // Stands still at the tile's way point (nothing without one).
    void SetLevelTile(LevelTileView* tile);
    // Snaps to way point i; the next frame counts as an arrival there.
    void SetPositionOnWayPoint(int index);
    // Walks to the tile's way point. A tile without one is logged and called back at once.
    void GoToLevelTile(LevelTileView* tile, std::function<void()> callback);
    void GoToWayPoint(int index, std::function<void()> callback);
    void Celebrate();
    // -1 when no way point stands at the tile.
    int GetIndexOfWayPointWith(const LevelTileView* tile) const;

    int WayPointsCount() const { return static_cast<int>(_wayPoints.size()); }
    int TargetIndex() const { return _targetIndex; }
    int CurrentIndex() const { return _currentIndex; }
    const AnimationsSet& CurrentAnimationsSet() const;

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void Update() override;

private:
    void Play(SpriteAnimationsSystem::FramesAnimationClip* clip, bool restart);
    void Face(bool right);
    void FaceToward(float x);
    engine::Vec2 Position() const;
    engine::Vec2 WayPointPosition(int index) const;
    void SnapTo(int index);

    engine::Ref<SpriteAnimationsSystem::ImageAnimator> _imageAnimator;
    AnimationsSet _woodhewAnimations;
    AnimationsSet _bearAnimations;
    std::vector<WayPoint> _wayPoints;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<Model::GameModel> _gameModel;
    int _targetIndex = -1;
    int _currentIndex = 0;
    std::function<void()> _reachedTargetCallback;
};

}  // namespace Game::UI::Views
