#pragma once
// One short frame effect running on a sprite renderer: frame 0 at once, then a frame every
// 1 / frame rate seconds (the overshoot dropped); the last frame stays one period more, then the
// effect ends. n frames at rate r are on screen for about (n + 1) / r seconds.

#include <vector>

#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Game::Graphics {

class PlayContext {
public:
    // Shows the first frame on the renderer at once.
    PlayContext(engine::render::SpriteRenderer* spriteRenderer, std::vector<engine::Ref<engine::render::Sprite>> frames,
                float frameRate);

    // Advances by deltaTime seconds; false once the effect has ended (or its renderer is gone).
    bool Update(float deltaTime);
    engine::render::SpriteRenderer* SpriteRenderer() const { return _spriteRenderer.get(); }
    int FrameIndex() const { return _frameIndex; }

private:
    void Show(int index) const;

    engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
    std::vector<engine::Ref<engine::render::Sprite>> _frames;
    float _frameRate;
    float _timer;
    int _frameIndex = 0;
};

}  // namespace Game::Graphics
