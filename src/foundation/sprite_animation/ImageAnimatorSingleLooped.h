#pragma once
// The minimal looping animator of a UI image: the frames of a clip (its rate, wrapping at its
// frame count whatever its loop flag, without extra durations or events) or a plain list of
// sprites at a frame rate, optionally sizing the image to each sprite.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"

namespace engine::ui {
class Image;
}

namespace SpriteAnimationsSystem {

class ImageAnimatorSingleLooped : public engine::Behaviour {
public:
    engine::ui::Image* Image() const { return _image.get(); }

    void Fields(engine::FieldVisitor& v) override;
    void OnAfterDeserialize() override;
    void OnEnable() override;
    void Update() override;

private:
    int FrameCount() const;
    float FrameDuration() const;
    engine::render::Sprite* FrameSprite(int index) const;

    engine::Ref<engine::ui::Image> _image;
    engine::Ref<FramesAnimationClip> _framesAnimationClip;
    std::vector<engine::Ref<engine::render::Sprite>> _frames;
    float _frameRate = 24;
    bool _setNativeSize = true;
    int _currentFrame = 0;
    float _nextFrameTimer = 0;
};

}  // namespace SpriteAnimationsSystem
