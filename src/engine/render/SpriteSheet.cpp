/*
 * Reads a JSON sheet description, checks it, and cuts the image it names into named sprites.
 * LoadFile runs the steps in order: ParseDescription checks everything that needs no image,
 * Texture::Load reads the pixels, and Build checks the rects against them. Load puts a cache
 * shared by the whole process in front of that, and LoadSprite finds one sprite through it. A step
 * that fails returns false or null and leaves the reason in the error string.
 */
#include "engine/render/SpriteSheet.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>

#include "engine/core/Engine.h"
#include "engine/core/TypeRegistry.h"

namespace engine::render {

WOODHEW_TYPE(SpriteSheet, "Engine.Rendering.SpriteSheet") {}
namespace {

using nlohmann::json;

// nlohmann's parser recurses, so nesting is bounded before parsing.
bool CheckDepth(std::string_view text, int maxDepth, size_t& where) {
    // Counts open brackets only; whether they match is left to the parser.
    int depth = 0;
    bool inString = false, escape = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string and brackets behind it stay uncounted.
            if (escape) escape = false;
            else if (c == '\\') escape = true;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') inString = true;
        else if (c == '[' || c == '{') {
            // With a limit of 16, the 17th bracket open at once is refused and its byte offset
            // reported.
            if (++depth > maxDepth) {
                where = i;
                return false;
            }
        } else if (c == ']' || c == '}') --depth;
    }
    return true;
}

// Takes a finite JSON number within plus or minus 1e7, tested as a double before it is narrowed.
// On failure out keeps its value, so a default placed there survives.
bool Number(const json& j, float& out) {
    if (!j.is_number()) return false;
    double d = j.get<double>();
    if (!std::isfinite(d) || std::abs(d) > 1e7) return false;
    out = static_cast<float>(d);
    return true;
}

// On failure out.x may already be overwritten; callers give up on false and do not use the value.
bool Vec2Of(const json& j, Vec2& out) {
    if (!j.is_array() || j.size() != 2) return false;
    return Number(j[0], out.x) && Number(j[1], out.y);
}

bool RectOf(const json& j, Rect& out) {
    if (!j.is_array() || j.size() != 4) return false;
    return Number(j[0], out.x) && Number(j[1], out.y) && Number(j[2], out.width) && Number(j[3], out.height);
}

// Owns the loaded sheets. The key is the path as the caller wrote it, before ResolvePath, so two
// spellings of one file make two sheets.
struct Cache {
    std::map<std::string, std::unique_ptr<SpriteSheet>, std::less<>> sheets;
};
Cache& TheCache() {
    static Cache cache;
    return cache;
}

// A path that exists from the working directory wins over one in the content folder. When neither
// exists the path comes back unchanged, so the later open error names what was asked for.
std::string ResolvePath(const std::string& path) {
    namespace fs = std::filesystem;
    if (fs::path(path).is_absolute() || fs::exists(path)) return path;
    const std::string& content = Engine::Get().Options().contentDir;
    fs::path candidate = fs::path(content) / path;
    return fs::exists(candidate) ? candidate.string() : path;
}

}  // namespace

bool SpriteSheet::ParseDescription(std::string_view text, const std::string& file, SpriteSheetDescription& out,
                                   std::string& error) {
    // Starts from an empty result, but a failure further down can leave out partly filled; use it
    // only after true.
    out = {};
    if (text.size() > kMaxFileBytes) {
        error = file + ": file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return false;
    }
    size_t where = 0;
    if (!CheckDepth(text, kMaxDepth, where)) {
        error = file + ": byte " + std::to_string(where) + ": nested deeper than " + std::to_string(kMaxDepth);
        return false;
    }
    json root;
    try {
        root = json::parse(text.begin(), text.end());
    } catch (const json::exception& e) {
        error = file + ": not valid JSON: " + e.what();
        return false;
    }
    // Always returns false, so a check can set the message and leave in one statement.
    auto fail = [&](const std::string& at, const std::string& what) {
        error = file + ": " + at + ": " + what;
        return false;
    };
    if (!root.is_object()) return fail("/", "expected an object");
    auto image = root.find("image");
    if (image == root.end() || !image->is_string() || image->get<std::string>().empty())
        return fail("/image", "expected the image file name");
    out.image = image->get<std::string>();

    // Sheet-wide values are read before the sprites because each entry starts as a copy of them.
    // With 32 here, a sprite giving 16 gets 16 and one giving nothing gets 32.
    float sheetPpu = 100;
    Vec2 sheetPivot{0.5f, 0.5f};
    if (auto p = root.find("pixelsPerUnit"); p != root.end())
        if (!Number(*p, sheetPpu) || sheetPpu <= 0) return fail("/pixelsPerUnit", "expected a number above 0");
    if (auto p = root.find("pivot"); p != root.end())
        if (!Vec2Of(*p, sheetPivot)) return fail("/pivot", "expected [x, y]");

    auto sprites = root.find("sprites");
    if (sprites == root.end() || !sprites->is_array()) return fail("/sprites", "expected a list of sprites");
    if (sprites->size() > kMaxSprites) return fail("/sprites", "more than " + std::to_string(kMaxSprites) + " sprites");
    // Maps each name to its index, so a duplicate can be reported with the entry that had the name
    // first.
    std::map<std::string, size_t, std::less<>> seen;
    for (size_t i = 0; i < sprites->size(); ++i) {
        const json& s = (*sprites)[i];
        std::string at = "/sprites/" + std::to_string(i);
        if (!s.is_object()) return fail(at, "expected an object");
        SpriteSheetDescription::Entry e;
        e.pivot = sheetPivot;
        e.pixelsPerUnit = sheetPpu;
        auto name = s.find("name");
        if (name == s.end() || !name->is_string() || name->get<std::string>().empty())
            return fail(at + "/name", "expected a name");
        e.name = name->get<std::string>();
        // LoadSprite splits references at '#', so the sign is kept out of names.
        if (e.name.find('#') != std::string::npos) return fail(at + "/name", "a name cannot hold '#'");
        // Find returns the first match, so a second sprite of the same name could not be reached.
        if (seen.count(e.name)) return fail(at + "/name", "\"" + e.name + "\" is already used by /sprites/" + std::to_string(seen[e.name]));
        seen[e.name] = i;
        auto rect = s.find("rect");
        // RectOf fills e.rect before the size tests read it. The right and bottom limits wait for
        // Build, which knows the image size.
        if (rect == s.end() || !RectOf(*rect, e.rect) || e.rect.width <= 0 || e.rect.height <= 0 || e.rect.x < 0 || e.rect.y < 0)
            return fail(at + "/rect", "expected [x, y, width, height] with a size above 0");
        if (auto p = s.find("pivot"); p != s.end())
            if (!Vec2Of(*p, e.pivot)) return fail(at + "/pivot", "expected [x, y]");
        if (auto p = s.find("pixelsPerUnit"); p != s.end())
            if (!Number(*p, e.pixelsPerUnit) || e.pixelsPerUnit <= 0) return fail(at + "/pixelsPerUnit", "expected a number above 0");
        out.sprites.push_back(std::move(e));
    }
    return true;
}

std::unique_ptr<SpriteSheet> SpriteSheet::Build(const SpriteSheetDescription& d, std::shared_ptr<Texture> texture,
                                                const std::string& file, std::string& error) {
    if (!texture) {
        error = file + ": no texture";
        return nullptr;
    }
    auto sheet = std::make_unique<SpriteSheet>();
    sheet->SetName(file);
    sheet->texture_ = texture;
    for (size_t i = 0; i < d.sprites.size(); ++i) {
        const auto& e = d.sprites[i];
        // Touching the edge is allowed: x 32 with width 32 ends at 64 and fits an image 64 wide.
        if (e.rect.xMax() > texture->width() || e.rect.yMax() > texture->height()) {
            error = file + ": /sprites/" + std::to_string(i) + "/rect: outside the image (" + std::to_string(texture->width()) +
                    "x" + std::to_string(texture->height()) + ")";
            // The half-built sheet and its sprites are freed here with the unique_ptr.
            return nullptr;
        }
        sheet->sprites_.push_back(std::make_unique<Sprite>(texture, e.rect, e.pivot, e.pixelsPerUnit, e.name));
    }
    return sheet;
}

std::unique_ptr<SpriteSheet> SpriteSheet::LoadFile(const std::string& path, std::string& error) {
    // Opened at the end so that tellg gives the size, which is checked before a buffer of that
    // size is allocated.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (!in) {
        error = path + ": cannot open the file";
        return nullptr;
    }
    auto size = static_cast<size_t>(in.tellg());
    if (size > kMaxFileBytes) {
        error = path + ": file is larger than " + std::to_string(kMaxFileBytes) + " bytes";
        return nullptr;
    }
    std::string text(size, '\0');
    // Reading must go back to the start, as the file was opened at its end.
    in.seekg(0);
    in.read(text.data(), static_cast<std::streamsize>(size));
    SpriteSheetDescription d;
    if (!ParseDescription(text, path, d, error)) return nullptr;
    // For "Sprites/hero.sheet.json" and image "hero.png" this gives "Sprites/hero.png", whatever
    // the working directory.
    std::filesystem::path imagePath = std::filesystem::path(path).parent_path() / d.image;
    auto texture = Texture::Load(imagePath.string(), error);
    if (!texture) return nullptr;
    return Build(d, std::move(texture), path, error);
}

// The cache keeps ownership, so the caller must not delete the result. Failures are not stored,
// and the next call for that path tries the disk again.
SpriteSheet* SpriteSheet::Load(const std::string& path, std::string& error) {
    auto& cache = TheCache().sheets;
    if (auto it = cache.find(path); it != cache.end()) return it->second.get();
    auto sheet = LoadFile(ResolvePath(path), error);
    if (!sheet) return nullptr;
    // Taken before the move, which leaves sheet empty.
    SpriteSheet* raw = sheet.get();
    cache[path] = std::move(sheet);
    return raw;
}

// Splits at the first '#': "hero.sheet.json#run_0" loads or reuses "hero.sheet.json" and looks for
// "run_0". The sprite belongs to the cached sheet.
Sprite* SpriteSheet::LoadSprite(std::string_view reference, std::string& error) {
    size_t hash = reference.find('#');
    if (hash == std::string_view::npos) {
        error = std::string(reference) + ": a sprite is named \"sheet#sprite\"";
        return nullptr;
    }
    SpriteSheet* sheet = Load(std::string(reference.substr(0, hash)), error);
    if (!sheet) return nullptr;
    Sprite* s = sheet->Find(reference.substr(hash + 1));
    if (!s) error = std::string(reference) + ": no sprite of that name in the sheet";
    return s;
}

// Destroys the cached sheets with their sprites, so pointers from Load and LoadSprite must no
// longer be used afterwards.
void SpriteSheet::UnloadAll() { TheCache().sheets.clear(); }

// Looks through the sprites in file order for an exact, case-sensitive match; null when there is
// none.
Sprite* SpriteSheet::Find(std::string_view name) const {
    for (auto& s : sprites_)
        if (s->name() == name) return s.get();
    return nullptr;
}

}  // namespace engine::render
