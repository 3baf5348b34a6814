#pragma once
// One entry of the effect table: its key, frames, frame rate and the offset added to the play
// position. Its id is its index in the table.

#include <string>
#include <vector>

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"

namespace Game::Graphics {

struct VfxInfo {
    std::string Key;
    std::vector<engine::Ref<engine::render::Sprite>> Frames;
    float FrameRate = 24;
    engine::Vec2 Offset;

    void Fields(engine::FieldVisitor& v) {
        v.Field("Key", Key);
        v.Field("Frames", Frames);
        v.Field("FrameRate", FrameRate);
        v.Field("Offset", Offset);
    }
};

}  // namespace Game::Graphics
