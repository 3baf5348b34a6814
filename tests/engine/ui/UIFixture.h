#pragma once
// A headless engine with the render and UI systems on a small off-screen screen, and helpers
// that build canvases and rects. A root canvas at scale 1 maps one canvas unit to one pixel,
// from the bottom-left corner of the screen.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"

namespace uitest {

using engine::Color;
using engine::Vec2;
using engine::render::Color32;

inline bool Near(Color32 a, Color32 b, int tolerance = 3) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance;
}

inline std::string Show(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

class UIFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override { SetUpScreen(32, 16); }

    void SetUpScreen(int width, int height) {
        EngineFixture::SetUp();
        auto rs = std::make_unique<engine::render::RenderSystem>();
        render_ = rs.get();
        engine::Engine::Get().AddSystem(std::move(rs));
        render_->ResizeOffScreen(width, height);
        auto ui = std::make_unique<engine::ui::UISystem>();
        ui_ = ui.get();
        engine::Engine::Get().AddSystem(std::move(ui));
    }

    void SetUpScreenSize(int width, int height) { render_->ResizeOffScreen(width, height); }

    engine::ui::Canvas& MakeCanvas(const char* name = "Canvas", int sortingOrder = 0) {
        auto& go = engine::GameObject::Create(name, scene_);
        auto& canvas = go.AddComponent<engine::ui::Canvas>();
        canvas.SetSortingOrder(sortingOrder);
        return canvas;
    }

    // A rect under parent with anchors, pivot, anchored position and size delta.
    engine::ui::RectTransform& MakeRect(engine::Transform& parent, const char* name, Vec2 anchorMin, Vec2 anchorMax,
                                        Vec2 pivot, Vec2 position, Vec2 size) {
        auto& go = engine::GameObject::Create(name, scene_);
        auto& rt = engine::ui::RequireRect(go);
        rt.SetParent(&parent, false);
        rt.SetAnchors(anchorMin, anchorMax);
        rt.SetPivot(pivot);
        rt.SetSizeDelta(size);
        rt.SetAnchoredPosition(position);
        return rt;
    }

    // A rect from the bottom-left corner of its parent, in parent units.
    engine::ui::RectTransform& MakeBox(engine::Transform& parent, const char* name, float x, float y, float w, float h) {
        return MakeRect(parent, name, {0, 0}, {0, 0}, {0, 0}, {x, y}, {w, h});
    }

    engine::ui::Image& MakeImage(engine::Transform& parent, const char* name, float x, float y, float w, float h, Color c) {
        auto& rt = MakeBox(parent, name, x, y, w, h);
        auto& img = rt.gameObject().AddComponent<engine::ui::Image>();
        img.SetColor(c);
        return img;
    }

    engine::ui::EventSystem& MakeEventSystem() {
        return engine::GameObject::Create("EventSystem", scene_).AddComponent<engine::ui::EventSystem>();
    }

    // A sprite of w x h texels (rows from the top), one canvas unit per texel.
    engine::render::Sprite* MakeSprite(int w, int h, const std::vector<Color32>& texels) {
        engine::render::PixelImage img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.Set(x, y, texels.size() == 1 ? texels[0] : texels[static_cast<size_t>(y * w + x)]);
        auto tex = std::make_shared<engine::render::Texture>(std::move(img));
        sprites_.push_back(engine::render::Sprite::Create(tex, {0.5f, 0.5f}, 100.0f));
        return sprites_.back().get();
    }

    engine::render::PixelImage Frame() {
        Step();
        return render_->ReadScreen();
    }

    // The pixel at screen point (x, y) counted from the bottom-left.
    static Color32 At(const engine::render::PixelImage& img, int x, int y) { return img.At(x, img.height() - 1 - y); }

    engine::render::RenderSystem* render_ = nullptr;
    engine::ui::UISystem* ui_ = nullptr;
    std::vector<std::unique_ptr<engine::render::Sprite>> sprites_;
};

}  // namespace uitest
