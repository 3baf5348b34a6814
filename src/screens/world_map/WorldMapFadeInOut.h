#pragma once
// The white cover that hides a switch of worlds: in, an action under full cover, held, out.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
}

namespace Game::UI::Views {

class WorldMapFadeInOut : public engine::Behaviour {
public:
    static constexpr float kFadeDuration = 0.15f;
    static constexpr float kHold = 0.5f;

    // True from the start of FadeInOut until the cover has lifted.
    bool FadingInOut() const { return _fadingInOut; }
    void FadeInOut(std::function<void()> fadeInCallback, std::function<void()> completedCallback);
    void FadeIn(std::function<void()> callback);
    void FadeOut(std::function<void()> callback);
    void FadeOutDelayed(float delay, std::function<void()> callback);

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDisable() override;

private:
    engine::Routine Co_FadeOutDelayed(float delay, std::function<void()> callback);

    engine::Ref<engine::ui::Image> _image;
    bool _fadingInOut = false;
};

}  // namespace Game::UI::Views
