/*
 * Queues boxes and labels during a frame and draws them in call order through one sprite batch.
 * Render only reads the queue; EndFrame empties it, so it has to run every frame after Render or
 * the items pile up. Label textures are kept between frames by text and font size, and EndFrame
 * drops those that have gone unused.
 */
#include "engine/ui/UIOverlay.h"

#include <SDL.h>

#include <map>
#include <memory>
#include <vector>

#include "engine/render/SpriteBatch.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/TextLayout.h"

namespace engine::ui {

namespace {

struct OverlayItem {
    Rect rect;
    Color color;
    std::string text;  // a label when not empty
    int fontSize = 14;
};

struct LabelTexture {
    std::shared_ptr<render::Texture> texture;
    Vec2 size;
    int64_t lastUsed = 0;
};

struct OverlayState {
    std::vector<OverlayItem> items;
    // Labels drawn frame after frame reuse their texture.
    std::map<std::pair<std::string, int>, LabelTexture> labels;
    int64_t frame = 0;
    render::SpriteBatch batch;
};

OverlayState& State() {
    static auto* s = new OverlayState();  // outlives the renderer at exit
    return *s;
}

}  // namespace

void UIOverlay::Box(const Rect& r, Color color) { State().items.push_back({r, color, {}, 0}); }

// The top and bottom strips take the corners and the side strips fit between them, so a
// translucent colour isn't blended twice there. A 10x6 box with thickness 1 gives two 10x1 strips
// and two 1x4 strips.
void UIOverlay::WireBox(const Rect& r, Color color, float t) {
    Box({r.x, r.y, r.width, t}, color);
    Box({r.x, r.yMax() - t, r.width, t}, color);
    Box({r.x, r.y + t, t, r.height - 2 * t}, color);
    Box({r.xMax() - t, r.y + t, t, r.height - 2 * t}, color);
}

void UIOverlay::Label(Vec2 p, std::string text, Color color, int fontSize) {
    // Empty text marks an item as a box, so an empty label must not be queued.
    if (text.empty()) return;
    State().items.push_back({{p.x, p.y, 0, 0}, color, std::move(text), fontSize});
}

size_t UIOverlay::pendingCount() { return State().items.size(); }

void UIOverlay::Render(SDL_Renderer* renderer, int screenHeight) {
    OverlayState& s = State();
    if (s.items.empty() || !renderer) return;
    s.batch.Clear();
    const float h = static_cast<float>(screenHeight);
    // Corners run bottom-left, bottom-right, top-right, top-left; v is 1 at the bottom because
    // texture rows count from the top.
    const float u[4] = {0, 1, 1, 0}, v[4] = {1, 1, 0, 0};
    for (const OverlayItem& item : s.items) {
        Rect r = item.rect;
        render::Texture* texture = Graphic::WhiteTexture();
        if (!item.text.empty()) {
            auto key = std::make_pair(item.text, item.fontSize);
            // Colour is not part of the key: the image is rendered white and tinted when drawn, so
            // one texture serves every colour.
            LabelTexture& label = s.labels[key];
            if (!label.texture) {
                TextSettings settings;
                settings.font = Font::Default();
                settings.fontSize = item.fontSize;
                settings.wrap = false;
                settings.truncate = false;
                settings.richText = false;
                TextImage img = TextLayout::Render(item.text, settings);
                if (img.image.empty()) continue;
                label.size = img.size;
                label.texture = std::make_shared<render::Texture>(std::move(img.image), "Overlay label");
            }
            label.lastUsed = s.frame;
            texture = label.texture.get();
            r = {r.x, r.y - label.size.y, label.size.x, label.size.y};  // the position is the top-left
        }
        SDL_Texture* sdl = texture->Get();
        if (!sdl) continue;
        SDL_FPoint p[4] = {{r.xMin(), h - r.yMin()}, {r.xMax(), h - r.yMin()}, {r.xMax(), h - r.yMax()}, {r.xMin(), h - r.yMax()}};
        s.batch.QuadPixels(sdl, p, u, v, render::SpriteBatch::ToSdl(item.color));
    }
    s.batch.Submit(renderer);
}

void UIOverlay::EndFrame() {
    OverlayState& s = State();
    s.items.clear();
    ++s.frame;
    // A label last drawn in frame 100 is dropped when the counter reaches 161. Text that changes
    // all the time would otherwise leave a texture behind for each value.
    std::erase_if(s.labels, [&](const auto& entry) { return s.frame - entry.second.lastUsed > 60; });
}

}  // namespace engine::ui
