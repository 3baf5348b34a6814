#pragma once
// A full-screen colour flash: the image fades in, the caller acts while the screen is hidden, and
// the image fades out again. Game time, so it freezes with the game.

#include <functional>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/common_patterns/SingletonComponent.h"

namespace engine::ui {
class Image;
}

namespace Game::UI {

class ScreenFlashController : public QTools::Modules::CommonPatterns::SingletonComponent<ScreenFlashController> {
public:
    using Callback = std::function<void()>;

    static constexpr float kDefaultFadeDuration = 0.15f;
    static constexpr float kDefaultFadeOutDelay = 0.1f;

    // Opaque white, kDefaultFadeDuration in and out, kDefaultFadeOutDelay between.
    void Flash(Callback screenHiddenCallback);
    // The colour's alpha is not used: the flash always reaches full opacity.
    void Flash(Callback screenHiddenCallback, engine::Color color, float fadeDuration, float fadeOutDelay);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Ref<engine::ui::Image> _image;
};

}  // namespace Game::UI
