/*
 * Turns SDL's zero-for-success result into a bool and logs SDL's own error text on failure.
 */
#include "engine/net/SdlUrlOpener.h"

#include <SDL.h>

#include "engine/core/Log.h"

namespace engine::net {

bool SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::Warning("Could not open " + url + " in the browser: " + SDL_GetError());
    return false;
}

}  // namespace engine::net
