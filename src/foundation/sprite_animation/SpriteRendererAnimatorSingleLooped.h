#pragma once
// The minimal looping animator of a world sprite: its frames in turn at a frame rate, for ever.
// The first frame shows one frame time after enabling; a re-enabled animator goes on where it
// stopped.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"

namespace SpriteAnimationsSystem {

class SpriteRendererAnimatorSingleLooped : public engine::Behaviour {
public:
    // The index of the frame that shows next.
    int CurrentFrame() const { return _currentFrame; }
    // True after an update that showed a frame; callers may clear it.
    bool FrameChanged = false;
    engine::render::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.get(); }

    void Fields(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override;
    void OnEnable() override;
    void Update() override;

private:
    engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
    std::vector<engine::Ref<engine::render::Sprite>> _frames;
    float _frameRate = 24;
    int _currentFrame = 0;
    float _nextFrameTimer = 0;
};

}  // namespace SpriteAnimationsSystem
