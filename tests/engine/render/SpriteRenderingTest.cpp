// Pixel tests of sprites on the software renderer: placement, sorting, flipping, tint, flash and
// scrolling. The screen is 16x8 pixels at one pixel per world unit (see RenderFixture.h).

#include <gtest/gtest.h>

#include <tuple>

#include "RenderFixture.h"
#include "engine/core/Time.h"
#include "engine/render/SortingLayer.h"

namespace rendertest {
namespace {

using engine::render::Material;

class SpriteRenderingTest : public RenderFixture {};

// World point (x, y) at one unit per pixel, as a pixel of the 16x8 screen.
Color32 PixelAtWorld(const engine::render::PixelImage& img, float wx, float wy) {
    // Callers pass pixel centres: (0.5, 0.5) gives column 8 and row 4 - 0.5 - 0.5 = 3. Rows grow
    // downwards, so y is subtracted. This holds only for the default screen and a size 4 camera at
    // the origin.
    return img.At(static_cast<int>(wx + 8), static_cast<int>(4 - wy - 0.5f));
}

TEST_F(SpriteRenderingTest, SpriteCoversExactlyItsPixels) {
    AddCamera();
    AddSprite(MakeSprite(2, 2, {kRed}), {1, 1, 0});
    auto img = Frame();
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 16; ++x) {
            // With the pivot at its bottom-left corner the sprite spans 1..3 on both axes, which
            // is columns 9 and 10 and, counted from the top, rows 1 and 2. Checking all the other
            // pixels for black catches a sprite drawn one pixel too wide.
            bool inside = (x == 9 || x == 10) && (y == 1 || y == 2);
            EXPECT_EQ(img.At(x, y), inside ? kRed : kBlack) << "pixel " << x << "," << y;
        }
}

// One pair of overlapping sprites, A red and B green, with the keys that decide which of them is
// seen.
struct SortCase {
    const char* name;
    const char* layerA;
    int orderA;
    float zA;
    const char* layerB;
    int orderB;
    float zB;
    bool bOnTop;  // B was created after A
};

TEST_F(SpriteRenderingTest, SortingByLayerThenOrderThenDepthThenCreation) {
    const SortCase cases[] = {
        {"higher layer wins over order", "Entities", -5, 0, "Default", 100, 0, false},
        {"foreground over entities", "Foreground", 0, 0, "Entities", 0, 0, false},
        {"background under default", "Background", 50, 0, "Default", -50, 0, true},
        {"same layer: higher order", "Default", 2, 0, "Default", 1, 0, false},
        {"same layer: negative order", "Entities", -1, 0, "Entities", 0, 0, true},
        {"same order: nearer z on top", "Default", 0, -1, "Default", 0, 1, false},
        {"all equal: later created on top", "Default", 0, 0, "Default", 0, 0, true},
    };
    auto& cam = AddCamera();
    (void)cam;
    // The sprites are made once and kept by the fixture, so every case can point its new renderers
    // at them.
    auto* red = MakeSprite(2, 2, {kRed});
    auto* green = MakeSprite(2, 2, {kGreen});
    for (const auto& c : cases) {
        auto& a = AddSprite(red, {0, 0, c.zA}, "A");
        // B has to be created second, since the last case expects creation order to break the tie
        // in its favour.
        auto& b = AddSprite(green, {0, 0, c.zB}, "B");
        a.SetSortingLayerName(c.layerA);
        a.SetSortingOrder(c.orderA);
        b.SetSortingLayerName(c.layerB);
        b.SetSortingOrder(c.orderB);
        auto img = Frame();
        EXPECT_EQ(PixelAtWorld(img, 0.5f, 0.5f), c.bOnTop ? kGreen : kRed) << c.name;
        // Both objects go before the next case; a leftover sprite would cover the same pixel and
        // decide the result.
        engine::DestroyImmediate(&a.gameObject());
        engine::DestroyImmediate(&b.gameObject());
        Step();
    }
}

// Many renderers take the pass's bulk sort; the top one must still follow the rule.
TEST_F(SpriteRenderingTest, ManyOverlappingSpritesKeepTheSortingRule) {
    AddCamera();
    const char* layers[] = {"Background", "Default", "Entities", "Foreground"};
    // Fixed seeds give the same scenes on every run, so a failure can be repeated.
    for (uint32_t seed : {1u, 7u, 12345u}) {
        uint32_t x = seed;
        // Unsigned arithmetic wraps at 32 bits by definition. The upper 16 bits are used because
        // the low bits of such a generator repeat after a short cycle.
        auto next = [&] { return (x = x * 1664525u + 1013904223u) >> 16; };
        struct Placed {
            int layer, order;
            float z;
            engine::GameObject* go;
        };
        std::vector<Placed> placed;
        for (int i = 0; i < 300; ++i) {
            // The colour carries the index, so the visible pixel tells which sprite won: number
            // 299 becomes red 43 and green 1, and 43 + 256 gives 299 again.
            Color32 c{static_cast<uint8_t>(i % 256), static_cast<uint8_t>(i / 256), 77, 255};
            // Four layers, five orders from -2 to 2 and three depths make 60 combinations for 300
            // sprites, so full ties are certain and the creation rule is put to use.
            int layer = static_cast<int>(next() % 4), order = static_cast<int>(next() % 5) - 2;
            float z = static_cast<float>(next() % 3);
            auto& sr = AddSprite(MakeSprite(1, 1, {c}), {0, 0, z});
            sr.SetSortingLayerName(layers[layer]);
            sr.SetSortingOrder(order);
            placed.push_back({layer, order, z, &sr.gameObject()});
        }
        // Re-enabled from the last to the first, the renderers are found in reverse creation order.
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) it->go->GetComponent<engine::render::SpriteRenderer>()->SetEnabled(false);
        for (auto it = placed.rbegin(); it != placed.rend(); ++it) it->go->GetComponent<engine::render::SpriteRenderer>()->SetEnabled(true);
        // The last drawn: highest layer, then order, then nearest z, then the latest created.
        size_t top = 0;
        for (size_t i = 1; i < placed.size(); ++i) {
            const auto &a = placed[i], &b = placed[top];
            // Layer and order decide first, and depth counts only when both are equal. The test is
            // <= because the loop runs in creation order: at equal depth the later sprite replaces
            // the earlier one.
            if (std::tie(a.layer, a.order) != std::tie(b.layer, b.order) ? std::tie(a.layer, a.order) > std::tie(b.layer, b.order)
                                                                            : a.z <= b.z)
                top = i;
        }
        Color32 got = PixelAtWorld(Frame(), 0.5f, 0.5f);
        EXPECT_EQ(got.r + 256 * got.g, static_cast<int>(top)) << "seed " << seed;
        // The sprites of this seed are removed so that the next seed is judged on its own 300.
        for (auto& p : placed) engine::DestroyImmediate(p.go);
        Step();
    }
}

TEST_F(SpriteRenderingTest, FlipMirrorsAboutThePivot) {
    AddCamera();
    // 2x1: red then blue; pivot at the bottom-left corner.
    auto* horizontal = MakeSprite(2, 1, {kRed, kBlue});
    auto& sr = AddSprite(horizontal, {0, 0, 0});
    auto img = Frame();
    EXPECT_EQ(PixelAtWorld(img, 0.5f, 0.5f), kRed);
    EXPECT_EQ(PixelAtWorld(img, 1.5f, 0.5f), kBlue);
    // The pivot lies at x 0, so the texel over 0..1 moves to -1..0 and the one over 1..2 to
    // -2..-1. The old place must then be empty, which a flip about the sprite's middle would not
    // give.
    sr.SetFlipX(true);
    img = Frame();
    EXPECT_EQ(PixelAtWorld(img, -0.5f, 0.5f), kRed);
    EXPECT_EQ(PixelAtWorld(img, -1.5f, 0.5f), kBlue);
    EXPECT_EQ(PixelAtWorld(img, 0.5f, 0.5f), kBlack);

    // 1x2: red on top, blue below.
    sr.SetFlipX(false);
    sr.SetSprite(MakeSprite(1, 2, {kRed, kBlue}));
    img = Frame();
    EXPECT_EQ(PixelAtWorld(img, 0.5f, 1.5f), kRed);
    EXPECT_EQ(PixelAtWorld(img, 0.5f, 0.5f), kBlue);
    // The same rule holds vertically: the red texel over y 1..2 moves to -2..-1, and the blue one
    // ends up just below the pivot.
    sr.SetFlipY(true);
    img = Frame();
    EXPECT_EQ(PixelAtWorld(img, 0.5f, -1.5f), kRed);
    EXPECT_EQ(PixelAtWorld(img, 0.5f, -0.5f), kBlue);
}

TEST_F(SpriteRenderingTest, TiledRepeatsTheSpriteOverItsSizeAndCutsTheLastRow) {
    AddCamera();
    // 1x2: red on top, blue below; pivot at the bottom middle, so the tiled box stands on it too.
    auto& sr = AddSprite(MakeSprite(1, 2, {kRed, kBlue}, {0.5f, 0}), {0, 0, 0});
    sr.SetDrawMode(engine::render::SpriteDrawMode::Tiled);
    // The size is in world units: two columns of the 1 unit wide sprite and one and a half rows of
    // its 2 unit height, over x -1..1 and y 0..3.
    sr.SetSize({2, 3});
    auto img = Frame();
    struct Probe {
        float x, y;
        Color32 expect;
    };
    // The first five points lie inside the tiled box; the last four lie one pixel outside its top,
    // right, left and bottom edges.
    const Probe probes[] = {
        {-0.5f, 0.5f, kBlue}, {0.5f, 0.5f, kBlue}, {-0.5f, 1.5f, kRed}, {0.5f, 1.5f, kRed},
        {0.5f, 2.5f, kBlue},  // the cut top row shows the sprite's bottom
        {0.5f, 3.5f, kBlack}, {1.5f, 0.5f, kBlack}, {-1.5f, 0.5f, kBlack}, {0.5f, -0.5f, kBlack},
    };
    for (const Probe& p : probes) EXPECT_EQ(PixelAtWorld(img, p.x, p.y), p.expect) << p.x << "," << p.y;
    // The bounds follow the tiled box and not the single sprite: y 0..3 has its centre at 1.5.
    EXPECT_EQ(sr.bounds().center, (Vec3{0, 1.5f, 0}));
    EXPECT_EQ(sr.bounds().extents, (Vec3{1, 1.5f, 0}));

    // A zero width, a negative height and a size that would take about 1e9 by 5e8 copies are each
    // refused as a whole; the huge one is not cut down to the screen.
    for (engine::Vec2 bad : {engine::Vec2{0, 3}, engine::Vec2{2, -1}, engine::Vec2{1e9f, 1e9f}}) {
        sr.SetSize(bad);
        img = Frame();
        EXPECT_EQ(PixelAtWorld(img, 0.5f, 0.5f), kBlack) << bad.x << "," << bad.y << " draws nothing";
    }
}

TEST_F(SpriteRenderingTest, ColourTintsAndAlphaBlends) {
    AddCamera({0, 0, -10}, 4, Color::Red());
    auto& sr = AddSprite(MakeSprite(2, 2, {kWhite}), {0, 0, 0});
    // White times the tint is pure green, and at half alpha over red that gives about 127.5 in
    // both channels. The tolerance of 2 leaves room for rounding, while the opaque blue below must
    // match exactly.
    sr.SetColor({0, 1, 0, 0.5f});
    auto img = Frame();
    EXPECT_TRUE(Near(PixelAtWorld(img, 0.5f, 0.5f), {128, 128, 0, 255}, 2)) << Show(PixelAtWorld(img, 0.5f, 0.5f));
    sr.SetColor({0, 0, 1, 1});
    img = Frame();
    EXPECT_EQ(PixelAtWorld(img, 0.5f, 0.5f), kBlue);
}

TEST_F(SpriteRenderingTest, FlashBlendsTowardsTheFlashColourByT) {
    struct Case {
        float t;
        Color32 expected;
    };
    // Halfway from red to white, green and blue reach 127.5, which rounds to 128.
    const Case cases[] = {{0, kRed}, {0.5f, {255, 128, 128, 255}}, {1, kWhite}};
    AddCamera();
    // A transparent texel shows that the silhouette follows the sprite's alpha.
    auto& sr = AddSprite(MakeSprite(2, 1, {kRed, Color32{0, 0, 0, 0}}), {0, 0, 0});
    // The colour is set by property name and the blend below by id, so both ways of naming a
    // property are used.
    sr.material().SetColor("_FlashColor", Color::White());
    for (const auto& c : cases) {
        sr.material().SetFloat(Material::PropertyToID("_T"), c.t);
        auto img = Frame();
        EXPECT_TRUE(Near(PixelAtWorld(img, 0.5f, 0.5f), c.expected, 2))
            << "_T " << c.t << ": " << Show(PixelAtWorld(img, 0.5f, 0.5f));
        // The second texel has alpha 0, so the background must show through even at full flash.
        EXPECT_EQ(PixelAtWorld(img, 1.5f, 0.5f), kBlack) << "_T " << c.t;
    }
}

TEST_F(SpriteRenderingTest, SpeedYScrollsTheTextureInsideTheSprite) {
    AddCamera();
    // Red on top, blue below; after half a sprite height of scrolling they trade places.
    auto& sr = AddSprite(MakeSprite(1, 2, {kRed, kBlue}), {0, 0, 0});
    // Half a sprite height at the time of the next frame.
    double next = engine::Time::TimeSinceStart() + 0.02;
    // The scroll offset is speed times the time since start, so the speed is worked out from the
    // coming frame's time: at 0.02 s it would be 25, and 25 * 0.02 = 0.5. Only one frame may run
    // before the checks, as the next would scroll further.
    sr.material().SetFloat("_SpeedY", static_cast<float>(0.5 / next));
    auto img = Frame();
    EXPECT_EQ(PixelAtWorld(img, 0.5f, 1.5f), kBlue);
    EXPECT_EQ(PixelAtWorld(img, 0.5f, 0.5f), kRed);
}

TEST_F(SpriteRenderingTest, DisabledRendererOrInactiveObjectDrawsNothing) {
    AddCamera();
    auto& sr = AddSprite(MakeSprite(2, 2, {kRed}), {0, 0, 0});
    sr.SetEnabled(false);
    EXPECT_EQ(PixelAtWorld(Frame(), 0.5f, 0.5f), kBlack);
    sr.SetEnabled(true);
    EXPECT_EQ(PixelAtWorld(Frame(), 0.5f, 0.5f), kRed);
    // The renderer itself is still enabled here, so the inactive object alone must hide it.
    sr.gameObject().SetActive(false);
    EXPECT_EQ(PixelAtWorld(Frame(), 0.5f, 0.5f), kBlack);
}

TEST_F(SpriteRenderingTest, BoundsFollowTransformPivotAndFlip) {
    // The pivot at the bottom middle stands on (3, 1), so the box is 2 wide around x 3 and reaches
    // 4 up from y 1. No camera or frame is needed for this.
    auto& sr = AddSprite(MakeSprite(2, 4, {kRed}, {0.5f, 0}), {3, 1, 0});
    auto b = sr.bounds();
    EXPECT_FLOAT_EQ(b.min().x, 2);
    EXPECT_FLOAT_EQ(b.max().x, 4);
    EXPECT_FLOAT_EQ(b.min().y, 1);
    EXPECT_FLOAT_EQ(b.max().y, 5);
    // Doubling the width gives 3 - 2 to 3 + 2, and the flip turns the box down from the pivot, to
    // 1 - 4 = -3.
    sr.transform().SetLocalScale({2, 1, 1});
    sr.SetFlipY(true);
    b = sr.bounds();
    EXPECT_FLOAT_EQ(b.min().x, 1);
    EXPECT_FLOAT_EQ(b.max().x, 5);
    EXPECT_FLOAT_EQ(b.min().y, -3);
    EXPECT_FLOAT_EQ(b.max().y, 1);
}

TEST_F(SpriteRenderingTest, VisibilityFollowsWhatACameraDrew) {
    auto& cam = AddCamera();
    auto& inView = AddSprite(MakeSprite(1, 1, {kRed}), {0, 0, 0});
    auto& outside = AddSprite(MakeSprite(1, 1, {kRed}), {20, 0, 0});
    // IsVisibleFrom answers for a camera before any frame has run, while isVisible is read after a
    // step has drawn. The second sprite at x 20 is well past the view's right edge at 8.
    EXPECT_TRUE(inView.IsVisibleFrom(cam));
    EXPECT_FALSE(outside.IsVisibleFrom(cam));
    Step();
    EXPECT_TRUE(inView.isVisible());
    EXPECT_FALSE(outside.isVisible());
    inView.gameObject().SetLayer(5);
    // The mask keeps all layers but 5, so the sprite is culled although it has not moved.
    cam.SetCullingMask(engine::LayerMask::Everything().value & ~(1u << 5));
    EXPECT_FALSE(inView.IsVisibleFrom(cam));
    Step(2);
    EXPECT_FALSE(inView.isVisible());
}

TEST(SortingLayerTest, NamesAndIdsFollowTheDrawOrder) {
    using engine::render::SortingLayer;
    // Ids grow in drawing order, so comparing two ids tells which layer lies on top.
    EXPECT_LT(SortingLayer::NameToID("Background"), SortingLayer::NameToID("Default"));
    EXPECT_LT(SortingLayer::NameToID("Default"), SortingLayer::NameToID("Entities"));
    EXPECT_LT(SortingLayer::NameToID("Entities"), SortingLayer::NameToID("Foreground"));
    EXPECT_EQ(SortingLayer::IDToName(SortingLayer::NameToID("Entities")), "Entities");
    engine::LogCapture log;
    // An unknown name falls back to the default layer and is reported as a warning, not an error.
    EXPECT_EQ(SortingLayer::NameToID("Sky"), SortingLayer::kDefault);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "Sky"));
}

}  // namespace
}  // namespace rendertest
