#pragma once
// The hero's scream: the hero's head slides up by its own height at the screen edge, screams
// (frame animation and sound), stays up a moment and slides back down. Game time.

#include <vector>

#include "engine/core/Ref.h"
#include "foundation/common_patterns/SingletonComponent.h"

namespace engine::audio {
class AudioSource;
}
namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Image;
}

namespace Game::UI {

class WoodhewScreamController : public QTools::Modules::CommonPatterns::SingletonComponent<WoodhewScreamController> {
public:
    static constexpr float kSlideSeconds = 0.2f;

    // Slides the head in (again, when it is up: the pending slide-out starts over).
    void Scream();

    float visibleY() const { return _visibleY; }
    float hiddenY() const { return _hiddenY; }
    bool IsAnimating() const { return _animate; }
    int frameIndex() const { return _frameIndex; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    void AdvanceAnimation(float deltaTime);
    void Hide();

    engine::Ref<engine::ui::Image> _woodhew;
    std::vector<engine::Ref<engine::render::Sprite>> _screamFrames;
    float _animationFrameRate = 10;
    engine::Ref<engine::audio::AudioSource> _screamAudioSource;
    float _visibleDuration = 1.5f;
    float _visibleY = 0;
    float _hiddenY = 0;

    // Frame animation, running while the head is out.
    bool _animate = false;
    float _animationTimer = 0;
    int _frameIndex = 0;
};

}  // namespace Game::UI
