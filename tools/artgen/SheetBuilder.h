#pragma once
// Collects named frames and writes them as one sprite sheet: frames packed in rows into a PNG,
// and the JSON sheet that names each frame's rect, pivot and pixels per unit.

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/PixelImage.h"

namespace artgen {

class SheetBuilder {
public:
    SheetBuilder(std::string name, float pixelsPerUnit) : name_(std::move(name)), pixelsPerUnit_(pixelsPerUnit) {}

    void Add(std::string spriteName, engine::render::PixelImage frame, engine::Vec2 pivot = {0.5f, 0.5f});
    // Writes DIR/NAME.png and DIR/NAME.sheet.json; false with the reason in error.
    bool Write(const std::string& dir, std::string& error) const;
    size_t count() const { return frames_.size(); }

private:
    struct Frame {
        std::string name;
        engine::render::PixelImage image;
        engine::Vec2 pivot;
    };
    std::string name_;
    float pixelsPerUnit_;
    std::vector<Frame> frames_;
};

}  // namespace artgen
