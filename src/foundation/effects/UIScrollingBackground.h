#pragma once
// A menu backdrop whose tiling picture scrolls by `_direction` repeats every `_timeModifier`
// seconds, seamlessly. It sits on the image's object and shifts the image's texture coordinates
// when its mesh is built, wrapping inside the sprite, so no other image is touched.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/ui/IMeshModifier.h"

namespace engine::ui {
class Image;
}

namespace Game::Graphics {

class UIScrollingBackground : public engine::Behaviour, public engine::ui::IMeshModifier {
public:
    // The texture offset now, in repeats of the picture.
    engine::Vec2 Offset() const { return _offset; }

    void Fields(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override;
    void Update() override;
    void ModifyMesh(engine::ui::UIMesh& mesh) override;

private:
    engine::Ref<engine::ui::Image> _image;
    float _timeModifier = 2.5f;
    engine::Vec2 _direction{1, 1};
    float _time = 0;
    engine::Vec2 _offset;
};

}  // namespace Game::Graphics
