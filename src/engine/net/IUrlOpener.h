#pragma once
// Hands an address to the system browser. Browser::OpenURL checks the address first.

#include <string>

namespace engine::net {

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual bool Open(const std::string& url) = 0;
};

}  // namespace engine::net
