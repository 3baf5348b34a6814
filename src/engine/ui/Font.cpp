/*
 * Finds font files and opens them as SDL_ttf faces on demand. Find keeps one Font per requested
 * name for the life of the process, and each Font keeps its faces by pixel size and style. The
 * constructor looks for bold and italic files beside the regular one, and Get picks among them.
 * Failures are cached as null in both places, so they are logged once and not retried.
 */
#include "engine/ui/Font.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <initializer_list>

#include "engine/core/Log.h"

namespace engine::ui {

namespace {
std::map<std::string, std::shared_ptr<Font>, std::less<>>& Cache() {
    // Never freed: faces may outlive the font library at exit.
    static auto* cache = new std::map<std::string, std::shared_ptr<Font>, std::less<>>();
    return *cache;
}
}  // namespace

// The index into styled_ is a bit set: 1 bold, 2 italic, 3 both. An empty entry means there is no
// such file; for Sans.ttf the bold one would be Sans-Bold.ttf in the same folder.
Font::Font(std::string path) : path_(std::move(path)) {
    styled_[0] = path_;
    std::filesystem::path p(path_);
    if (p.extension() != ".ttf") return;
    auto find = [&](std::initializer_list<const char*> suffixes) -> std::string {
        for (const char* s : suffixes) {
            std::filesystem::path f = p.parent_path() / (p.stem().string() + s + ".ttf");
            if (std::filesystem::exists(f)) return f.string();
        }
        return {};
    };
    styled_[1] = find({"-Bold"});
    styled_[2] = find({"-Oblique", "-Italic"});
    styled_[3] = find({"-BoldOblique", "-BoldItalic"});
}

Font::~Font() {
    // Faces must not be closed once the font library has shut down.
    if (!TTF_WasInit()) return;
    for (auto& [key, face] : faces_)
        if (face) TTF_CloseFont(face);
}

std::shared_ptr<Font> Font::Default() { return Find(kDefaultPath); }

std::shared_ptr<Font> Font::Find(std::string_view nameOrPath) {
    if (nameOrPath.empty()) nameOrPath = kDefaultPath;
    auto& cache = Cache();
    if (auto it = cache.find(nameOrPath); it != cache.end()) return it->second;
    std::string path(nameOrPath);
    if (!std::filesystem::exists(path)) {
        std::string inSystem = "/usr/share/fonts/truetype/dejavu/" + path + (path.ends_with(".ttf") ? "" : ".ttf");
        if (std::filesystem::exists(inSystem)) path = inSystem;
    }
    if (!std::filesystem::exists(path)) {
        Log::Error("Font not found: " + std::string(nameOrPath));
        cache[std::string(nameOrPath)] = nullptr;
        return nullptr;
    }
    auto font = std::make_shared<Font>(path);
    // Keyed by the name as asked for, so a short name and a full path to the same file give two
    // Fonts.
    cache[std::string(nameOrPath)] = font;
    return font;
}

// The face stays owned by this Font and callers must not close it. The size is clamped before the
// lookup, so 600 and 512 share one face.
TTF_Font* Font::Get(int pixelSize, bool bold, bool italic) {
    pixelSize = std::max(1, std::min(pixelSize, 512));
    const int style = (bold ? 1 : 0) | (italic ? 2 : 0);
    auto key = std::make_pair(pixelSize, style);
    if (auto it = faces_.find(key); it != faces_.end()) return it->second;
    if (!TTF_WasInit() && TTF_Init() != 0) {
        Log::Error(std::string("Cannot start the font library: ") + TTF_GetError());
        return faces_[key] = nullptr;
    }
    // The nearest file (the italic one for bold italic when there is no bold italic file), and the
    // rest of the style drawn by the font library.
    int fileStyle = 0;
    // Bold italic tries 3, 2, then 1, and falls back to the regular file at 0. If just the bold
    // file exists, fileStyle is 1 and the missing bit, 2, is drawn as italic.
    for (int candidate : {style, style & 2, style & 1})
        if (!styled_[candidate].empty()) {
            fileStyle = candidate;
            break;
        }
    const std::string& file = styled_[fileStyle];
    TTF_Font* face = TTF_OpenFont(file.c_str(), pixelSize);
    if (!face) {
        Log::Error("Cannot open font " + file + ": " + TTF_GetError());
    } else {
        int drawn = style & ~fileStyle;
        if (drawn) TTF_SetFontStyle(face, ((drawn & 1) ? TTF_STYLE_BOLD : 0) | ((drawn & 2) ? TTF_STYLE_ITALIC : 0));
    }
    return faces_[key] = face;
}

}  // namespace engine::ui
