#pragma once
// A texture that shows a video player's current picture, so a raw image or sprite can be the
// video's surface. The player owns the SDL texture; this one only hands it out.

#include "engine/core/Ref.h"
#include "engine/render/Texture.h"
#include "engine/video/VideoPlayer.h"

namespace engine::video {

class VideoTexture final : public render::Texture {
public:
    explicit VideoTexture(VideoPlayer& player);
    // Null until the player has a picture (or without a renderer).
    SDL_Texture* Get() override;

private:
    Ref<VideoPlayer> player_;
};

}  // namespace engine::video
