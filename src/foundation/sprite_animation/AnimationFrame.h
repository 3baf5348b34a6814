#pragma once
// One frame of a clip: the sprite it shows, extra time on screen and the events raised when it
// is shown (entries may be empty).

#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "foundation/sprite_animation/AnimationEvent.h"

namespace SpriteAnimationsSystem {

struct AnimationFrame {
    engine::Ref<engine::render::Sprite> Sprite;
    float AdditionalDuration = 0;
    std::vector<engine::Ref<AnimationEvent>> Events;

    void Fields(engine::FieldVisitor& v) {
        v.Field("Sprite", Sprite);
        v.Field("AdditionalDuration", AdditionalDuration);
        v.Field("Events", Events);
    }
};

}  // namespace SpriteAnimationsSystem
