// Cameras: size and position, viewport, depth order, culling mask, render targets, screen and
// world conversions, post-render hooks, pixel-perfect sizing.

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ImmediateDraw.h"
#include "engine/render/PixelPerfectCamera.h"
#include "engine/render/RenderTexture.h"

namespace rendertest {
namespace {

using engine::Rect;
using engine::Vec2;

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, SizeAndPositionPlaceTheWorld) {
    // Size 2 on an 8-pixel-high screen: 2 pixels per unit; centred on (2, 0).
    AddCamera({2, 0, -10}, 2);
    AddSprite(MakeSprite(1, 1, {kRed}), {2, 0, 0});
    auto img = Frame();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            bool inside = (x == 8 || x == 9) && (y == 2 || y == 3);
            EXPECT_EQ(img.At(x, y), inside ? kRed : kBlack) << "pixel " << x << "," << y;
        }
}

TEST_F(CameraTest, ViewportAndDepthOrder) {
    auto& left = AddCamera({0, 0, -10}, 4, Color::Red());
    left.SetRect({0, 0, 0.5f, 1});
    left.SetDepth(1);
    auto& all = AddCamera({0, 0, -10}, 4, Color::Blue());
    all.SetDepth(0);
    auto img = Frame();
    EXPECT_EQ(img.At(2, 4), kRed);    // the deeper camera draws last, over its half
    EXPECT_EQ(img.At(13, 4), kBlue);
    left.SetDepth(-1);
    img = Frame();
    EXPECT_EQ(img.At(2, 4), kBlue);
}

TEST_F(CameraTest, CullingMaskSkipsOtherLayers) {
    auto& cam = AddCamera();
    auto& sr = AddSprite(MakeSprite(2, 2, {kRed}), {0, 0, 0});
    sr.gameObject().SetLayer(9);
    cam.SetCullingMask(engine::LayerMask::Of(9));
    EXPECT_EQ(Frame().At(8, 3), kRed);
    cam.SetCullingMask(engine::LayerMask::Of(0));
    EXPECT_EQ(Frame().At(8, 3), kBlack);
}

TEST_F(CameraTest, RendersIntoATextureThatASpriteShows) {
    // The arcade camera draws an 8x8 picture far away; the screen shows it as a sprite.
    engine::render::RenderTexture target(8, 8);
    auto& arcade = AddCamera({100, 0, -10}, 4, Color::Green());
    arcade.gameObject().SetTag("Untagged");
    arcade.SetTargetTexture(&target);
    AddSprite(MakeSprite(2, 2, {kRed}), {100, 0, 0});
    AddCamera();
    auto shared = std::shared_ptr<engine::render::Texture>(&target, [](engine::render::Texture*) {});
    auto screenSprite = engine::render::Sprite::Create(shared, {0, 0}, 1.0f);
    AddSprite(screenSprite.get(), {-8, -4, 0});
    auto img = Frame();
    auto rt = target.ReadPixels();
    EXPECT_EQ(rt.At(0, 0), kGreen);
    EXPECT_EQ(rt.At(4, 3), kRed);  // world (100..102, 0..2) -> columns 4-5, rows 2-3
    EXPECT_EQ(rt.At(4, 4), kGreen);
    // The screen shows the texture in its lower-left 8x8 pixels, and nothing of world x 100.
    EXPECT_EQ(img.At(0, 0), kGreen);
    EXPECT_EQ(img.At(4, 3), kRed);
    EXPECT_EQ(img.At(12, 2), kBlack);
}

TEST_F(CameraTest, ScreenWorldAndViewportConversionsAgree) {
    auto& cam = AddCamera({3, -1, -10}, 4);
    struct Case {
        Vec3 screen, world;
    };
    // Screen pixels from the bottom-left; 1 pixel per unit; the centre (8, 4) is the camera.
    const Case cases[] = {{{8, 4, 10}, {3, -1, 0}}, {{0, 0, 10}, {-5, -5, 0}}, {{16, 8, 10}, {11, 3, 0}}, {{12, 6, 10}, {7, 1, 0}}};
    for (const auto& c : cases) {
        Vec3 w = cam.ScreenToWorldPoint(c.screen);
        EXPECT_FLOAT_EQ(w.x, c.world.x);
        EXPECT_FLOAT_EQ(w.y, c.world.y);
        EXPECT_FLOAT_EQ(w.z, 0);  // 10 in front of the camera at z -10
        Vec3 s = cam.WorldToScreenPoint(c.world);
        EXPECT_FLOAT_EQ(s.x, c.screen.x);
        EXPECT_FLOAT_EQ(s.y, c.screen.y);
    }
    Vec3 v = cam.WorldToViewportPoint({3, -1, 0});
    EXPECT_FLOAT_EQ(v.x, 0.5f);
    EXPECT_FLOAT_EQ(v.y, 0.5f);
    EXPECT_FLOAT_EQ(cam.aspect(), 2.0f);
    Rect view = cam.WorldViewRect();
    EXPECT_FLOAT_EQ(view.width, 16);
    EXPECT_FLOAT_EQ(view.height, 8);
}

TEST_F(CameraTest, MainIsTheEnabledCameraTaggedMainCamera) {
    auto& other = AddCamera();
    other.gameObject().SetTag("Untagged");
    EXPECT_EQ(engine::render::Camera::main(), nullptr);
    auto& main = AddCamera();
    EXPECT_EQ(engine::render::Camera::main(), &main);
    main.SetEnabled(false);
    EXPECT_EQ(engine::render::Camera::main(), nullptr);
    EXPECT_EQ(engine::render::Camera::allCameras().size(), 1u);
}

struct GridLines : engine::Behaviour, engine::render::IPostRender {
    int calls = 0;
    void OnPostRender(engine::render::Camera&) override {
        ++calls;
        // A matrix change stays inside this hook.
        engine::Mat4 shift = engine::Mat4::TRS({1, 0, 0}, engine::Quaternion::Identity(), {1, 1, 1});
        engine::render::ImmediateDraw::MultMatrix(shift);
        engine::render::ImmediateDraw::Quad({-1, 0, 0}, {0, 0, 0}, {0, 1, 0}, {-1, 1, 0}, Color::Green());
    }
};

TEST_F(CameraTest, PostRenderHooksDrawOverTheWorldWithTheirOwnMatrix) {
    auto& cam = AddCamera();
    AddSprite(MakeSprite(4, 4, {kRed}), {-2, -2, 0});
    auto& hook = cam.gameObject().AddComponent<GridLines>();
    int eventCalls = 0;
    cam.onPostRender += {this, [&](engine::render::Camera&) {
                             ++eventCalls;
                             engine::render::ImmediateDraw::Quad({-2, -2, 0}, {-1, -2, 0}, {-1, -1, 0}, {-2, -1, 0}, Color::Blue());
                         }};
    auto img = Frame();
    EXPECT_EQ(hook.calls, 1);
    EXPECT_EQ(eventCalls, 1);
    EXPECT_EQ(img.At(8, 3), kGreen);  // world (0..1, 0..1) after the hook's shift
    EXPECT_EQ(img.At(7, 3), kRed);
    EXPECT_EQ(img.At(6, 5), kBlue);   // world (-2..-1, -2..-1)
    // Outside a render pass, immediate calls draw nothing and do not fail.
    engine::render::ImmediateDraw::Quad({0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, Color::White());
}

TEST_F(CameraTest, PixelPerfectSizeFollowsPixelsPerUnitEachFrame) {
    system_->ResizeOffScreen(640, 360);
    auto& cam = AddCamera();
    auto& pp = cam.gameObject().AddComponent<engine::render::PixelPerfectCamera>();
    pp.SetReferenceResolution(320, 180);
    pp.SetAssetsPPU(32);
    Step();
    EXPECT_EQ(pp.pixelRatio(), 2);
    EXPECT_FLOAT_EQ(cam.orthographicSize(), 360.0f / (2 * 2 * 32));
    pp.SetAssetsPPU(24);
    Step();
    EXPECT_FLOAT_EQ(cam.orthographicSize(), 360.0f / (2 * 2 * 24));
    // The view centre snaps to whole screen pixels (1/48 unit).
    cam.transform().SetPosition({0.01f, 0.3f, -10});
    Step();
    Vec2 c = cam.ViewCenter();
    EXPECT_FLOAT_EQ(c.x, 0.0f);
    EXPECT_NEAR(c.y, 14.0f / 48.0f, 1e-6f);
}

}  // namespace
}  // namespace rendertest
