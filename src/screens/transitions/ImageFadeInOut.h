#pragma once
// A colour fade of one image between two designer colours; designers bind FadeIn and FadeOut to
// events.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/tween/Ease.h"

namespace engine::ui {
class Image;
}

namespace Game::UI::Views {

class ImageFadeInOut : public engine::Behaviour {
public:
    // From _colorOut to _colorIn.
    void FadeIn();
    // From _colorIn to _colorOut.
    void FadeOut();

    void Fields(engine::FieldVisitor& v) override;

private:
    void Fade(engine::Color from, engine::Color to);

    engine::Ref<engine::ui::Image> _image;
    engine::Color _colorIn = engine::Color::White();
    engine::Color _colorOut = engine::Color::White();
    float _duration = 0.3f;
    engine::tween::Ease _ease = engine::tween::Ease::InOutQuad;
};

}  // namespace Game::UI::Views
