#pragma once
// A frame effect that a component plays on its own sprite renderer (a shine, a puff): hidden
// until played, then the frames as the effect pool plays them, hidden again at the end.

#include <optional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/effects/PlayContext.h"

namespace Game::Graphics {

class SpriteRendererAnimationsEffect : public engine::Behaviour {
public:
    void Play();
    bool IsPlaying() const { return _playback.has_value(); }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    std::vector<engine::Ref<engine::render::Sprite>> _frames;
    float _frameRate = 24;
    engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
    std::optional<PlayContext> _playback;  // while playing
};

}  // namespace Game::Graphics
