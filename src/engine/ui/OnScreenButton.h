#pragma once
// Places one of the input library's on-screen buttons on a canvas: the button's screen area is
// this object's rect, and while a finger holds it the image shows its pressed sprite. The button
// writes the touch controller's element of its name, which the touch maps bind to an action.
// It exists while this component is enabled; disabled or inactive, it takes no finger.

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::input {
class TouchButton;
}
namespace engine::render {
class Sprite;
}

namespace engine::ui {

class Image;
class RectTransform;

class OnScreenButton : public Behaviour {
public:
    std::string element;          // the touch controller's button element
    Ref<Image> image;             // shows the pressed look (none: no look)
    Ref<render::Sprite> pressedSprite;

    // The library's button while enabled; none without the input library.
    input::TouchButton* button() const { return button_; }
    bool pressed() const;

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Sync();

    RectTransform* rect_ = nullptr;
    input::TouchButton* button_ = nullptr;  // owned by the input library's touch controls
    bool showsPressed_ = false;
};

}  // namespace engine::ui
