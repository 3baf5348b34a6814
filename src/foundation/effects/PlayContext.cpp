/*
 * Steps a sprite renderer through a list of frames, driven by the owner calling Update until it
 * returns false.
 */
#include "foundation/effects/PlayContext.h"

namespace Game::Graphics {

PlayContext::PlayContext(engine::render::SpriteRenderer* spriteRenderer,
                         std::vector<engine::Ref<engine::render::Sprite>> frames, float frameRate)
    : _spriteRenderer(spriteRenderer), _frames(std::move(frames)), _frameRate(frameRate), _timer(1.0f / frameRate) {
    if (!_frames.empty()) Show(0);
}

void PlayContext::Show(int index) const {
    if (auto* renderer = _spriteRenderer.get()) renderer->SetSprite(_frames[static_cast<size_t>(index)].get());
}

bool PlayContext::Update(float deltaTime) {
    if (!_spriteRenderer || _frames.empty()) return false;
    _timer -= deltaTime;
    if (_timer > 0) return true;
    ++_frameIndex;
    _timer = 1.0f / _frameRate;
    const int count = static_cast<int>(_frames.size());
    if (_frameIndex < count) Show(_frameIndex);
    // With 3 frames, index 3 shows nothing new but still returns true, which holds the last frame;
    // index 4 ends the effect.
    return _frameIndex <= count;
}

}  // namespace Game::Graphics
