#pragma once
// A file of the content folder taken as it is: a text (the translation table) or bytes (a level
// file). Loaded once per path and shared, like every asset.

#include <cstdint>
#include <span>
#include <string>

#include "engine/core/Object.h"

namespace engine {

class TextAsset final : public Object {
public:
    TextAsset() = default;
    TextAsset(std::string name, std::string contents) : contents_(std::move(contents)) { SetName(std::move(name)); }

    const std::string& text() const { return contents_; }
    std::span<const uint8_t> bytes() const {
        return {reinterpret_cast<const uint8_t*>(contents_.data()), contents_.size()};
    }

private:
    std::string contents_;
};

}  // namespace engine
