#pragma once
// One level's tile on the world map: its look follows Locked, Completed and Selected, it plays its
// unlock, completion and shake frames, knows its neighbour and designer event per direction, and
// shows the level's best score once completed.

#include <climits>
#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/ui/UIEvent.h"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Button;
class Image;
class RectTransform;
}
namespace Core {
class HighScoresData;
}
namespace Game::Model {
class GameLevel;
class GameModel;
}

namespace Game::UI::Views {

class HighScoreLabel;
class LevelTileView;

// The four directions of the map, as WorldView::Directions numbers them.
enum class MapDirection { Up = 0, Right = 1, Down = 2, Left = 3 };

class LevelTileView : public engine::Behaviour {
public:
    struct ConnectedTiles {
        engine::Ref<LevelTileView> Up, Right, Down, Left;
        void Fields(engine::FieldVisitor& v);
    };
    struct MoveEvents {
        engine::ui::UIEvent<> Up, Right, Down, Left;
        void Fields(engine::FieldVisitor& v);
    };

    static constexpr float kUnlockFrameTime = 0.07f;
    static constexpr float kCompleteFrameTime = 0.045f;
    static constexpr float kShakeFrameTime = 0.045f;
    static constexpr int kNoLevel = INT_MIN;

    bool Locked = true;
    bool Completed = false;
    bool Selected = false;

    Model::GameLevel* GameLevel() const { return _level.get(); }
    // The level's index; kNoLevel for a tile without level.
    int LevelIndex() const;
    bool BossLevel() const { return _bossLevel; }
    engine::ui::RectTransform* RectTransform() const { return _rectTransform.get(); }
    engine::ui::Button* Button() const { return _button.get(); }

    // Shows the sprite and the outline the state asks for, at the sprite's native size.
    void UpdateGraphics();
    // The unlock frames (the boss set on a boss tile), then Locked = false and the callback.
    void Unlock(std::function<void()> callback);
    // The completion frames, then Completed = true and the callback.
    void Complete(std::function<void()> callback);
    // The shake frames of a locked normal tile; a boss tile does nothing.
    void Shake();
    // Throws std::out_of_range naming "direction" outside the four values.
    LevelTileView* GrabConnectedTileByDirection(MapDirection direction) const;
    void InvokeMoveEvent(MapDirection direction);

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

private:
    engine::Routine Co_PlayFrames(const std::vector<engine::Ref<engine::render::Sprite>>* frames, float frameTime,
                                  std::function<void()> atEnd);
    void ShowSprite(engine::render::Sprite* sprite);
    void RefreshHighScore();

    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::render::Sprite> _levelLocked;
    engine::Ref<engine::render::Sprite> _bossLevelLocked;
    engine::Ref<engine::render::Sprite> _levelUnlockedNotCompleted;
    engine::Ref<engine::render::Sprite> _levelUnlockedCompleted;
    std::vector<engine::Ref<engine::render::Sprite>> _unlockAnimationFrames;
    std::vector<engine::Ref<engine::render::Sprite>> _unlockBossAnimationFrames;
    std::vector<engine::Ref<engine::render::Sprite>> _completeAnimationFrames;
    std::vector<engine::Ref<engine::render::Sprite>> _lockedShakeFrames;
    bool _bossLevel = false;
    engine::Ref<engine::ui::Image> _outlineLevel;
    engine::Ref<engine::ui::Image> _outlineLevelBoss;
    engine::Ref<Model::GameLevel> _level;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    ConnectedTiles _connectedTiles;
    MoveEvents _moveEvents;
    engine::Ref<engine::ui::Button> _button;
    engine::Ref<HighScoreLabel> _highScoreLabel;
    engine::Ref<Core::HighScoresData> _highScoresData;
    engine::Ref<Model::GameModel> _gameModel;

    engine::RoutineHandle _shake{};
};

}  // namespace Game::UI::Views
