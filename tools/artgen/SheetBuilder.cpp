/*
 * Lays out the collected frames, copies them into one atlas image, then saves that image and a
 * JSON description of it. Add only stores frames. Write chooses every position first, because the
 * atlas size is known only after that, and then copies and lists the frames in the order they were
 * added. A failed PNG save returns before the JSON is written.
 */
#include "SheetBuilder.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

namespace artgen {

void SheetBuilder::Add(std::string spriteName, engine::render::PixelImage frame, engine::Vec2 pivot) {
    frames_.push_back({std::move(spriteName), std::move(frame), pivot});
}

bool SheetBuilder::Write(const std::string& dir, std::string& error) const {
    // Shelf packing: frames left to right, a new row when the next one does not fit.
    const int maxWidth = 512;
    struct Place {
        int x, y;
    };
    std::vector<Place> places;
    int x = 0, y = 0, rowHeight = 0, width = 1;
    for (const auto& f : frames_) {
        // The x > 0 test gives a frame wider than 512 a row of its own. With 32-pixel frames x
        // moves by 33, so the sixteenth would end at 495 + 32 = 527 and starts a new row.
        if (x > 0 && x + f.image.width() > maxWidth) {
            x = 0;
            y += rowHeight + 1;
            rowHeight = 0;
        }
        places.push_back({x, y});
        x += f.image.width() + 1;  // a transparent pixel between frames keeps them apart
        width = std::max(width, x);
        rowHeight = std::max(rowHeight, f.image.height());
    }
    // With no frames this is still a 1x1 image.
    engine::render::PixelImage atlas(width, std::max(1, y + rowHeight));
    nlohmann::json sprites = nlohmann::json::array();
    for (size_t i = 0; i < frames_.size(); ++i) {
        const auto& f = frames_[i];
        for (int yy = 0; yy < f.image.height(); ++yy)
            for (int xx = 0; xx < f.image.width(); ++xx) atlas.Set(places[i].x + xx, places[i].y + yy, f.image.At(xx, yy));
        sprites.push_back({{"name", f.name},
                           {"rect", {places[i].x, places[i].y, f.image.width(), f.image.height()}},
                           {"pivot", {f.pivot.x, f.pivot.y}}});
    }
    std::filesystem::create_directories(dir);
    if (!atlas.SavePng(dir + "/" + name_ + ".png", error)) return false;
    nlohmann::json sheet{{"image", name_ + ".png"}, {"pixelsPerUnit", pixelsPerUnit_}, {"sprites", sprites}};
    std::string path = dir + "/" + name_ + ".sheet.json";
    std::ofstream out(path);
    out << sheet.dump(1) << "\n";
    // A failed open also leaves the stream in a failed state, so this one check covers both.
    if (!out) {
        error = path + ": cannot write the sheet";
        return false;
    }
    return true;
}

}  // namespace artgen
