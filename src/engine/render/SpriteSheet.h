#pragma once
// A sprite sheet: one PNG and a JSON description of its named sprites.
//
//   { "image": "hero.png", "pixelsPerUnit": 32, "pivot": [0.5, 0],
//     "sprites": [ {"name": "run_0", "rect": [0, 0, 32, 32]},
//                  {"name": "jump_0", "rect": [32, 0, 32, 32], "pivot": [0.5, 0.5], "pixelsPerUnit": 16} ] }
//
// "image" is relative to the sheet file; rects are pixels from the image's top-left corner; a
// sprite's pivot and pixelsPerUnit default to the sheet's (centre and 100 when absent).
// Sheets load once per path; sprites are named "path#name" by content references.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/render/Sprite.h"

namespace engine::render {

// What a sheet file says, checked but not yet tied to an image.
struct SpriteSheetDescription {
    struct Entry {
        std::string name;
        Rect rect;
        Vec2 pivot;
        float pixelsPerUnit = 100;
    };
    std::string image;
    std::vector<Entry> sprites;
};

class SpriteSheet final : public Object {
public:
    static constexpr size_t kMaxFileBytes = 4u << 20;
    static constexpr size_t kMaxSprites = 65536;
    static constexpr int kMaxDepth = 16;

    // Reads a sheet's JSON; errors name the file and the position ("file: /sprites/2/rect: ...").
    static bool ParseDescription(std::string_view json, const std::string& fileName, SpriteSheetDescription& out,
                                 std::string& error);
    // Ties a description to its texture: every rect must lie inside the image.
    static std::unique_ptr<SpriteSheet> Build(const SpriteSheetDescription& description, std::shared_ptr<Texture> texture,
                                              const std::string& fileName, std::string& error);
    // Reads the sheet file and its image from disk.
    static std::unique_ptr<SpriteSheet> LoadFile(const std::string& path, std::string& error);

    // Loaded once per path and kept until UnloadAll; relative paths are looked up in the content folder.
    static SpriteSheet* Load(const std::string& path, std::string& error);
    // "path#name": a sprite of a sheet.
    static Sprite* LoadSprite(std::string_view reference, std::string& error);
    static void UnloadAll();

    const std::shared_ptr<Texture>& texture() const { return texture_; }
    const std::vector<std::unique_ptr<Sprite>>& sprites() const { return sprites_; }
    Sprite* Find(std::string_view name) const;

private:
    std::shared_ptr<Texture> texture_;
    std::vector<std::unique_ptr<Sprite>> sprites_;
};

}  // namespace engine::render
