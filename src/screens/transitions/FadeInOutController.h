#pragma once
// The full-screen transition: a cover with a sprite-mask hole that shrinks to nothing (covering)
// and grows back (uncovering). Cover and uncover run on real time, so a transition started at
// time scale 0 still covers; the hold between them follows game time.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/tween/Ease.h"

namespace engine {
class GameObject;
}
namespace engine::audio {
class AudioSource;
}
namespace engine::render {
class SpriteMask;
}
namespace engine::ui {
class Image;
}

namespace Game::UI::ViewControllers {

class FadeInOutController : public engine::Behaviour {
public:
    using Callback = std::function<void()>;

    // Mask placement with the hole open (screen visible) and closed (screen covered).
    static constexpr engine::Vec3 kOpenPosition{0, 717, 0};
    static constexpr float kOpenScale = 9764;
    static constexpr engine::Vec3 kClosedPosition{0, 0, 0};
    static constexpr float kClosedScale = 0;
    static constexpr float kHoldSeconds = 0.5f;
    static constexpr float kInitialFadeSeconds = 0.3f;

    // Covers the screen; when it is already covered or moving, calls back at once.
    void FadeIn(Callback completedCallback = {});
    // Uncovers the screen, then deactivates the cover; when nothing covers it, calls back at once.
    void FadeOut(Callback completedCallback = {});
    // Covers, runs fadeInCallback, holds kHoldSeconds of game time, uncovers, runs completedCallback.
    void FadeInOut(Callback fadeInCallback = {}, Callback completedCallback = {});
    // Waits `delay` seconds of game time, then FadeOut.
    engine::Routine FadeOutDelayed(float delay, Callback completedCallback);

    bool FadingInOut() const { return _fadingInOut; }
    // True while the cover is up or moving.
    bool IsCovering() const;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    void KillMaskTweens();

    engine::Ref<engine::GameObject> _root;
    engine::Ref<engine::render::SpriteMask> _mask;
    float _fadeInDuration = 0.5f;
    float _fadeOutDuration = 0.5f;
    engine::tween::Ease _fadeInEase = engine::tween::Ease::Linear;
    engine::tween::Ease _fadeOutEase = engine::tween::Ease::Linear;
    engine::Ref<engine::ui::Image> _initialFade;
    engine::Ref<engine::audio::AudioSource> _audioSource;
    bool _fadingInOut = false;
};

}  // namespace Game::UI::ViewControllers
