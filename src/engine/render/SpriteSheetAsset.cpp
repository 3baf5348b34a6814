// Teaches the content module to load "*.sheet.json" files as sprite sheets, with "#name" for a
// sprite of the sheet, so that Ref<Sprite> designer fields can name "Sprites/hero.sheet.json#run_0".
// Registered when the library loads, so the content checker knows sheets too.

#include "engine/core/AssetLoader.h"
#include "engine/core/Content.h"
#include "engine/render/SpriteSheet.h"

namespace engine::render {
namespace {

const bool registered = [] {
    AssetLoader loader;
    loader.load = [](const AssetFile& file, std::string& error) -> std::unique_ptr<Object> {
        return SpriteSheet::LoadFile(file.filePath, error);
    };
    loader.part = [](Object& asset, std::string_view part) -> Object* {
        auto* sheet = dynamic_cast<SpriteSheet*>(&asset);
        return sheet ? sheet->Find(part) : nullptr;
    };
    Content::RegisterAssetLoader(".sheet.json", std::move(loader));
    return true;
}();

}  // namespace
}  // namespace engine::render
