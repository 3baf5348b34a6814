#pragma once
// The system browser through SDL_OpenURL.

#include "engine/net/IUrlOpener.h"

namespace engine::net {

class SdlUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override;
};

}  // namespace engine::net
