/*
 * Queues debug shapes with an expiry time in one shared static state, then draws them through SDL.
 * Boxes, circles and spheres are broken down into line segments, while filled boxes and labels
 * have lists of their own. Render only reads the lists, so several cameras can draw the same
 * shapes in one frame; EndFrame drops the expired ones and must therefore come after the last
 * Render. Label textures are cached apart from the shapes and survive Clear.
 */
#include "engine/render/DebugDraw.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/RenderDevice.h"

namespace engine::render {
namespace {

// The expiry is in TimeSinceStart seconds; EndFrame compares it with the same clock.
struct Segment {
    Vec3 a, b;
    Color color;
    double until;
};
struct TextLabel {
    Vec3 position;
    std::string text;
    Color color;
    double until;
    bool shadowed = false;
    Color shadow;
};
struct FilledBox {
    Vec3 center, size;
    Color color;
    double until;
};

// Rendered label texts, kept per renderer generation.
struct LabelCache {
    // A null font with tried set means that loading failed and is not repeated.
    TTF_Font* font = nullptr;
    bool tried = false;
    uint64_t generation = 0;
    std::map<std::string, SDL_Texture*> textures;
};

struct State {
    std::vector<Segment> segments;
    std::vector<TextLabel> labels;
    std::vector<FilledBox> boxes;
    LabelCache cache;
};
State& S() {
    static State s;
    return s;
}

// A negative duration counts as 0. Queued at time 5 with duration 0, a shape gets 5, and EndFrame
// at time 5 removes it because 5 <= 5.
double Until(float duration) { return Time::TimeSinceStart() + std::max(0.0f, duration); }

TTF_Font* Font() {
    LabelCache& c = S().cache;
    if (c.tried) return c.font;
    // Set before the attempt, so a failure is remembered too and labels do not search the disk
    // again on every draw.
    c.tried = true;
    if (!TTF_WasInit() && TTF_Init() != 0) return nullptr;
    for (const char* path : {"/usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf",
                             "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"})
        if (std::filesystem::exists(path) && (c.font = TTF_OpenFont(path, 12))) break;
    if (!c.font) Log::Warning("Debug labels: no font found; labels are not drawn");
    return c.font;
}

// Returns the cached texture for a text, or null when it can't be made; w and h are written only
// on success. The cache still owns the texture, so callers must not destroy it.
SDL_Texture* LabelTexture(SDL_Renderer* r, const std::string& text, int& w, int& h) {
    LabelCache& c = S().cache;
    if (c.generation != RenderDevice::Generation()) {
        c.textures.clear();  // freed with their renderer
        c.generation = RenderDevice::Generation();
    }
    SDL_Texture* t = nullptr;
    if (auto it = c.textures.find(text); it != c.textures.end()) {
        t = it->second;
    } else {
        TTF_Font* font = Font();
        if (!font) return nullptr;
        // Rendered in white because colour mods multiply: one texture per text then serves every
        // label colour, and the text alone is enough as the key.
        SDL_Surface* s = TTF_RenderUTF8_Blended(font, text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!s) return nullptr;
        t = SDL_CreateTextureFromSurface(r, s);
        SDL_FreeSurface(s);
        // Texts that keep changing, such as counters, would grow the cache without end. It is
        // emptied as a whole before an insert once it holds 513 entries.
        if (c.textures.size() > 512) {
            for (auto& [k, tex] : c.textures) SDL_DestroyTexture(tex);
            c.textures.clear();
        }
        // A null texture is stored as well, so a text whose upload failed is not tried again until
        // the cache is emptied.
        c.textures[text] = t;
    }
    if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
    return t;
}

}  // namespace

void DebugDraw::SetEnabled(bool on) {
    enabled_ = on;
    // Without this, shapes queued before switching off would still be there on switching on again.
    if (!on) Clear();
}

void DebugDraw::Line(Vec3 a, Vec3 b, Color color, float duration) {
    if (enabled_) S().segments.push_back({a, b, color, Until(duration)});
}

// Draws just the rectangle of the box at the centre's z; size.z has no effect. The modulo joins
// corner 3 back to corner 0.
void DebugDraw::WireBox(Vec3 c, Vec3 size, Color color, float duration) {
    if (!enabled_) return;
    Vec3 h = size * 0.5f;
    Vec3 p[4] = {{c.x - h.x, c.y - h.y, c.z}, {c.x + h.x, c.y - h.y, c.z}, {c.x + h.x, c.y + h.y, c.z}, {c.x - h.x, c.y + h.y, c.z}};
    for (int i = 0; i < 4; ++i) Line(p[i], p[(i + 1) % 4], color, duration);
}

// Approximates the circle with 32 chords, each a segment of its own, so one circle adds 32 to
// pendingCount.
void DebugDraw::Circle(Vec3 c, float radius, Color color, float duration) {
    if (!enabled_) return;
    const int n = 32;
    for (int i = 0; i < n; ++i) {
        float a0 = 2 * kPi * i / n, a1 = 2 * kPi * (i + 1) / n;
        Line({c.x + radius * std::cos(a0), c.y + radius * std::sin(a0), c.z},
             {c.x + radius * std::cos(a1), c.y + radius * std::sin(a1), c.z}, color, duration);
    }
}

void DebugDraw::Sphere(Vec3 c, float radius, Color color, float duration) { Circle(c, radius, color, duration); }

void DebugDraw::SolidBox(Vec3 center, Vec3 size, Color color, float duration) {
    if (enabled_) S().boxes.push_back({center, size, color, Until(duration)});
}

void DebugDraw::Label(Vec3 position, std::string text, Color color, float duration) {
    if (enabled_) S().labels.push_back({position, std::move(text), color, Until(duration)});
}

void DebugDraw::LabelWithShadow(Vec3 position, std::string text, Color color, Color shadow, float duration) {
    if (enabled_) S().labels.push_back({position, std::move(text), color, Until(duration), true, shadow});
}

void DebugDraw::Render(SDL_Renderer* r, const View& view) {
    if (!enabled_ || !r) return;
    State& s = S();
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    // Boxes come first, then lines, then labels, so text stays readable on top of filled areas.
    for (const FilledBox& box : s.boxes) {
        SDL_Color c = SpriteBatch::ToSdl(box.color);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_FPoint a = view.ToPixels(box.center.x - box.size.x / 2, box.center.y - box.size.y / 2);
        SDL_FPoint b = view.ToPixels(box.center.x + box.size.x / 2, box.center.y + box.size.y / 2);
        // The view can turn an axis round, so either corner may have the smaller pixel coordinate;
        // min and abs keep the rectangle's size positive.
        SDL_FRect rect{std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
        SDL_RenderFillRectF(r, &rect);
    }
    for (const Segment& seg : s.segments) {
        SDL_Color c = SpriteBatch::ToSdl(seg.color);
        SDL_SetRenderDrawColor(r, c.r, c.g, c.b, c.a);
        SDL_FPoint a = view.ToPixels(seg.a.x, seg.a.y), b = view.ToPixels(seg.b.x, seg.b.y);
        SDL_RenderDrawLineF(r, a.x, a.y, b.x, b.y);
    }
    for (const TextLabel& l : s.labels) {
        int w = 0, h = 0;
        SDL_Texture* t = LabelTexture(r, l.text, w, h);
        if (!t) continue;
        SDL_FPoint p = view.ToPixels(l.position.x, l.position.y);
        // Centres the text on the point and rounds to whole pixels, which avoids blurring. With
        // p.x 100 and a width of 25, 87.5 becomes 88.
        SDL_FRect dst{std::round(p.x - w / 2.0f), std::round(p.y - h / 2.0f), static_cast<float>(w), static_cast<float>(h)};
        // The texture is shared by all labels with the same text and keeps its last mods, so
        // colour and alpha are set before every copy.
        auto copy = [&](Color color, float dx, float dy) {
            SDL_Color c = SpriteBatch::ToSdl(color);
            SDL_SetTextureColorMod(t, c.r, c.g, c.b);
            SDL_SetTextureAlphaMod(t, c.a);
            SDL_FRect at{dst.x + dx, dst.y + dy, dst.w, dst.h};
            SDL_RenderCopyF(r, t, nullptr, &at);
        };
        // The shadow goes first so that the text covers it.
        if (l.shadowed) copy(l.shadow, 1, 1);
        copy(l.color, 0, 0);
    }
}

void DebugDraw::EndFrame() {
    State& s = S();
    double now = Time::TimeSinceStart();
    std::erase_if(s.segments, [&](const Segment& x) { return x.until <= now; });
    std::erase_if(s.labels, [&](const TextLabel& x) { return x.until <= now; });
    std::erase_if(s.boxes, [&](const FilledBox& x) { return x.until <= now; });
}

size_t DebugDraw::pendingCount() { return S().segments.size() + S().labels.size() + S().boxes.size(); }

// Drops the shapes but keeps the font and the label textures for later use.
void DebugDraw::Clear() {
    S().segments.clear();
    S().labels.clear();
    S().boxes.clear();
}

}  // namespace engine::render
