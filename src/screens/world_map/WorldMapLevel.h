#pragma once
// An older kind of map tile that nothing uses any more: a level index, the walker's way point and
// a locked or unlocked sprite.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Image;
class RectTransform;
}

namespace Game::UI::Views {

class WorldMapLevel : public engine::Behaviour {
public:
    int LevelIndex() const { return _levelIndex; }
    engine::ui::RectTransform* WoodhewWayPoint() const { return _woodhewWayPoint.get(); }
    engine::ui::RectTransform* RectTransform() const { return _rectTransform.get(); }
    void SetLockedStatus(bool locked);
    // Whether the image shows the locked sprite.
    bool IsLocked() const;

    void Fields(engine::FieldVisitor& v) override;

private:
    int _levelIndex = 0;
    engine::Ref<engine::ui::RectTransform> _woodhewWayPoint;
    engine::Ref<engine::ui::RectTransform> _rectTransform;
    engine::Ref<engine::ui::Image> _image;
    engine::Ref<engine::render::Sprite> _lockedSprite;
    engine::Ref<engine::render::Sprite> _unlockedSprite;
};

}  // namespace Game::UI::Views
