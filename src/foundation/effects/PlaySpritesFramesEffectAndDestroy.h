#pragma once
// A one-off effect object: plays its frames once (each for 1 / frame rate seconds of game time)
// and then destroys its own object, after an optional delay.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Graphics {

class PlaySpritesFramesEffectAndDestroy : public engine::Behaviour {
public:
    // Starts over, stopping a play already running.
    void Play();
    bool FlipX() const;
    void SetFlipX(bool flip);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;

private:
    engine::Routine PlayFrames();

    std::vector<engine::Ref<engine::render::Sprite>> _frames;
    engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
    int _frameRate = 14;
    bool _playOnAwake = true;
    float _destroyDelayAfterAnimationFinished = 0;
    engine::RoutineHandle _playing;
};

}  // namespace Game::Graphics
