/*
 * Loops one run of sprites on a UI image, taken from a clip when one is set and otherwise from the
 * component's own list and rate. The three Frame helpers make that choice at every call, so Update
 * treats both sources alike. _currentFrame is the frame to show next, not the one on screen.
 */
#include "foundation/sprite_animation/ImageAnimatorSingleLooped.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"

namespace SpriteAnimationsSystem {

WOODHEW_TYPE(ImageAnimatorSingleLooped, "SpriteAnimationsSystem.ImageAnimatorSingleLooped") {}

void ImageAnimatorSingleLooped::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_image", _image);
    v.Field("_framesAnimationClip", _framesAnimationClip);
    v.Field("_frames", _frames);
    v.Field("_frameRate", _frameRate);
    v.Field("_setNativeSize", _setNativeSize);
}

void ImageAnimatorSingleLooped::OnAfterDeserialize() {
    // An image already assigned is kept; the lookup only fills an empty reference.
    if (!_image) _image.Reset(GetComponent<engine::ui::Image>());
}

int ImageAnimatorSingleLooped::FrameCount() const {
    if (auto* clip = _framesAnimationClip.get()) return static_cast<int>(clip->Frames.size());
    return static_cast<int>(_frames.size());
}

float ImageAnimatorSingleLooped::FrameDuration() const {
    // The clip's AdditionalDuration is not counted here, so its frames all last equally long.
    if (auto* clip = _framesAnimationClip.get()) return 1.0f / static_cast<float>(clip->FrameRate);
    return 1.0f / _frameRate;
}

// The index is not checked here; Update brings it into range before calling.
engine::render::Sprite* ImageAnimatorSingleLooped::FrameSprite(int index) const {
    if (auto* clip = _framesAnimationClip.get()) return clip->Frames[static_cast<size_t>(index)].Sprite.get();
    return _frames[static_cast<size_t>(index)].get();
}

// Only the wait restarts, not _currentFrame, so enabling again resumes where the loop stopped. The
// image keeps its present sprite for one frame's duration.
void ImageAnimatorSingleLooped::OnEnable() { _nextFrameTimer = FrameDuration(); }

void ImageAnimatorSingleLooped::Update() {
    const int count = FrameCount();
    if (count == 0) return;
    _nextFrameTimer -= engine::Time::DeltaTime();
    if (_nextFrameTimer > 0) return;
    // Time overshot is dropped: at 24 frames a second, a 0.1 s update still advances one frame,
    // not two.
    _nextFrameTimer = FrameDuration();
    if (_currentFrame >= count) _currentFrame = 0;  // the clip or the list changed meanwhile
    if (auto* image = _image.get()) {
        image->SetSprite(FrameSprite(_currentFrame));
        if (_setNativeSize) image->SetNativeSize();
    }
    ++_currentFrame;
    if (_currentFrame >= count) _currentFrame = 0;
}

}  // namespace SpriteAnimationsSystem
