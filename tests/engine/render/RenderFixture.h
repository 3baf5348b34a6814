#pragma once
// A headless engine with the render system on a small off-screen target, and helpers that make
// solid-colour sprites and cameras. With the default 16x8 screen and a camera of size 4 at the
// origin, one world unit is one pixel: world x in [-8, 8] maps to columns 0..15, world y in
// [-4, 4] to rows 7..0.

#include <memory>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/render/Camera.h"
#include "engine/render/PixelImage.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace rendertest {

using engine::Color;
using engine::Vec3;
using engine::render::Color32;

constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

inline bool Near(Color32 a, Color32 b, int tolerance) {
    auto d = [](int x, int y) { return x > y ? x - y : y - x; };
    return d(a.r, b.r) <= tolerance && d(a.g, b.g) <= tolerance && d(a.b, b.b) <= tolerance && d(a.a, b.a) <= tolerance;
}

inline std::string Show(Color32 c) {
    return "(" + std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," + std::to_string(c.a) + ")";
}

class RenderFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        auto sys = std::make_unique<engine::render::RenderSystem>();
        system_ = sys.get();
        engine::Engine::Get().AddSystem(std::move(sys));
        system_->ResizeOffScreen(16, 8);
    }

    // A sprite of w x h texels, one unit per texel; texel colours row by row from the top.
    engine::render::Sprite* MakeSprite(int w, int h, std::vector<Color32> texels, engine::Vec2 pivot = {0, 0}) {
        engine::render::PixelImage img(w, h);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) img.Set(x, y, texels.size() == 1 ? texels[0] : texels[static_cast<size_t>(y * w + x)]);
        auto tex = std::make_shared<engine::render::Texture>(std::move(img));
        sprites_.push_back(engine::render::Sprite::Create(tex, pivot, 1.0f));
        return sprites_.back().get();
    }

    engine::render::SpriteRenderer& AddSprite(engine::render::Sprite* sprite, Vec3 position, const char* name = "Sprite") {
        auto& go = engine::GameObject::Create(name, scene_);
        go.transform().SetPosition(position);
        auto& sr = go.AddComponent<engine::render::SpriteRenderer>();
        sr.SetSprite(sprite);
        return sr;
    }

    engine::render::Camera& AddCamera(Vec3 position = {0, 0, -10}, float size = 4, Color background = Color::Black()) {
        auto& go = engine::GameObject::Create("Camera", scene_);
        go.SetTag("MainCamera");
        go.transform().SetPosition(position);
        auto& cam = go.AddComponent<engine::render::Camera>();
        cam.SetOrthographicSize(size);
        cam.SetBackgroundColor(background);
        return cam;
    }

    engine::render::PixelImage Frame() {
        Step();
        return system_->ReadScreen();
    }

    engine::render::RenderSystem* system_ = nullptr;
    std::vector<std::unique_ptr<engine::render::Sprite>> sprites_;
};

}  // namespace rendertest
