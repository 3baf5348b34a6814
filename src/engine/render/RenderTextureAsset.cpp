// Teaches the content module to load "*.rendertexture.json" files ({"width": W, "height": H}) as
// render targets, so a camera's targetTexture and a raw image can name the same one: a layer drawn
// by its own camera can then be shown over the UI.

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/AssetLoader.h"
#include "engine/core/Content.h"
#include "engine/core/JsonLimits.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderTexture.h"

namespace engine::render {
namespace {

bool ReadSide(const nlohmann::json& doc, const char* key, int& out, std::string& error) {
    auto it = doc.find(key);
    if (it == doc.end() || !it->is_number_integer()) {
        error = std::string("/") + key + ": expected a whole number";
        return false;
    }
    auto v = it->get<long long>();
    if (v < 1 || v > PixelImage::kMaxSide) {
        error = std::string("/") + key + ": expected 1.." + std::to_string(PixelImage::kMaxSide) + ", got " +
                std::to_string(v);
        return false;
    }
    out = static_cast<int>(v);
    return true;
}

const bool registered = [] {
    AssetLoader loader;
    loader.load = [](const AssetFile& file, std::string& error) -> std::unique_ptr<Object> {
        nlohmann::json doc;
        JsonParseError parse;
        if (!JsonLimits::ReadFile(file.filePath, doc, parse, 4096)) {
            error = (parse.where.empty() ? "" : parse.where + ": ") + parse.message;
            return nullptr;
        }
        if (!doc.is_object()) {
            error = "expected an object with width and height";
            return nullptr;
        }
        int width = 0, height = 0;
        if (!ReadSide(doc, "width", width, error) || !ReadSide(doc, "height", height, error)) return nullptr;
        return std::make_unique<RenderTexture>(width, height, file.contentPath);
    };
    Content::RegisterAssetLoader(".rendertexture.json", std::move(loader));
    return true;
}();

}  // namespace
}  // namespace engine::render
