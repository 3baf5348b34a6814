#pragma once
// The frames of an animated promotion (nothing makes one yet).

#include <memory>
#include <vector>

namespace engine::render {
class Texture;
}

namespace wrenly::CrossPromo {

struct CrossPromoGif {
    struct Frame {
        std::shared_ptr<engine::render::Texture> Texture;
        float Duration = 0;  // seconds
    };
    int Width = 0;
    int Height = 0;
    std::vector<Frame> Frames;
};

}  // namespace wrenly::CrossPromo
