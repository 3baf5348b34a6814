/*
 * Copies the player's picture size into the base texture on each request for the SDL texture.
 */
#include "engine/video/VideoTexture.h"

#include "engine/render/RenderDevice.h"

namespace engine::video {

// Until the player knows its width and height, each falls back to 1.
VideoTexture::VideoTexture(VideoPlayer& player)
    : Texture(player.width() > 0 ? player.width() : 1, player.height() > 0 ? player.height() : 1, "VideoTexture"),
      player_(&player) {}

SDL_Texture* VideoTexture::Get() {
    SDL_Renderer* renderer = render::RenderDevice::Current();
    if (!player_ || !renderer) return nullptr;
    if (player_->width() > 0) {
        width_ = player_->width();
        height_ = player_->height();
    }
    return player_->Texture(renderer);
}

}  // namespace engine::video
