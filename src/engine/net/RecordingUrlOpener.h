#pragma once
// Remembers the addresses it was asked to open, for tests; opens nothing.

#include <string>
#include <vector>

#include "engine/net/IUrlOpener.h"

namespace engine::net {

class RecordingUrlOpener final : public IUrlOpener {
public:
    bool Open(const std::string& url) override {
        opened_.push_back(url);
        return true;
    }
    const std::vector<std::string>& Opened() const { return opened_; }
    void Clear() { opened_.clear(); }

private:
    std::vector<std::string> opened_;
};

}  // namespace engine::net
