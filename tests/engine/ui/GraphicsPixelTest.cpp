// Pixels on the software renderer: fills, slicing, canvas-group alpha, rich-text colour, masks.

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/IMeshModifier.h"
#include "engine/ui/Mask.h"
#include "engine/ui/MeshGraphic.h"
#include "engine/ui/UIOverlay.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using engine::ui::Image;

// Each test builds a small scene under one canvas, renders it with Frame() and compares single
// pixels, or counts of pixels, with expected colours. Pixel coordinates start at the bottom-left
// with y upwards, and except in the scaled-canvas test one canvas unit is one pixel. Black is what
// shows where nothing was drawn, so a black probe next to a shape pins down its edge. A frame is a
// snapshot: after a test changes a component it has to call Frame() again before probing. FillCase
// and kFills feed the first test, and TopHalfRed serves the mesh modifier test.
constexpr Color32 kRed{255, 0, 0, 255};
constexpr Color32 kGreen{0, 255, 0, 255};
constexpr Color32 kBlue{0, 0, 255, 255};
constexpr Color32 kBlack{0, 0, 0, 255};
constexpr Color32 kWhite{255, 255, 255, 255};

// One row of settings for a filled image and the result expected in each quarter. Half and quarter
// amounts are used because their boundaries run along the middle of the square, so a quarter is
// either wholly filled or wholly empty and one sample decides it.
struct FillCase {
    const char* name;
    Image::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    // Which quarter of the 16x16 image is filled: bottom-left, bottom-right, top-left, top-right.
    bool bl, br, tl, tr;
};

// The meaning of origin depends on the method: for the horizontal and vertical fills 0 and 1 are
// opposite sides, while for Radial360 0 is the bottom and 2 the top. A clockwise sweep that starts
// at the bottom climbs the left side first, so half of it covers bottom-left and top-left. Started
// at the top it goes right first, so a quarter of it covers top-right alone.
const FillCase kFills[] = {
    {"horizontal from the left", Image::FillMethod::Horizontal, 0, true, 0.5f, true, false, true, false},
    {"horizontal from the right", Image::FillMethod::Horizontal, 1, true, 0.5f, false, true, false, true},
    {"vertical from the bottom", Image::FillMethod::Vertical, 0, true, 0.5f, true, true, false, false},
    {"vertical from the top", Image::FillMethod::Vertical, 1, true, 0.5f, false, false, true, true},
    {"radial 360 from the bottom, clockwise", Image::FillMethod::Radial360, 0, true, 0.5f, true, false, true, false},
    {"radial 360 from the bottom, anticlockwise", Image::FillMethod::Radial360, 0, false, 0.5f, false, true, false, true},
    {"radial 360 from the top, clockwise, a quarter", Image::FillMethod::Radial360, 2, true, 0.25f, false, false, false, true},
    {"radial 180 from the bottom, clockwise", Image::FillMethod::Radial180, 0, true, 0.5f, true, false, true, false},
    {"nothing", Image::FillMethod::Horizontal, 0, true, 0, false, false, false, false},
    {"everything", Image::FillMethod::Radial360, 0, true, 1, true, true, true, true},
};

TEST_F(UIFixture, FilledImagesCoverTheirShareOfTheRect) {
    auto& canvas = MakeCanvas();
    auto& img = MakeImage(canvas.transform(), "fill", 0, 0, 16, 16, Color::Red());
    img.SetType(Image::Type::Filled);
    // One image is reused for the whole table, so each pass sets the method, origin, direction and
    // amount again; a setting left out would carry over from the previous row. The case name in
    // each message tells which row failed.
    for (const FillCase& c : kFills) {
        img.SetFillMethod(c.method);
        img.SetFillOrigin(c.origin);
        img.SetFillClockwise(c.clockwise);
        img.SetFillAmount(c.amount);
        auto frame = Frame();
        // Sample the middle of each quarter.
        EXPECT_EQ(At(frame, 4, 4) == kRed, c.bl) << c.name << " bottom-left " << Show(At(frame, 4, 4));
        // Columns 4 and 11 lie equally far from the centre line at 8, since their pixel centres
        // are 4.5 and 11.5. The samples therefore stay clear of the fill boundary on both sides.
        EXPECT_EQ(At(frame, 11, 4) == kRed, c.br) << c.name << " bottom-right";
        EXPECT_EQ(At(frame, 4, 11) == kRed, c.tl) << c.name << " top-left";
        EXPECT_EQ(At(frame, 11, 11) == kRed, c.tr) << c.name << " top-right";
        EXPECT_EQ(At(frame, 20, 8), kBlack) << c.name << " outside the rect";
    }
}

TEST_F(UIFixture, HorizontalFillOfHalfEndsAtTheMiddleColumn) {
    auto& canvas = MakeCanvas();
    auto& img = MakeImage(canvas.transform(), "fill", 0, 0, 16, 4, Color::Green());
    img.SetType(Image::Type::Filled);
    img.SetFillMethod(Image::FillMethod::Horizontal);
    img.SetFillAmount(0.5f);
    auto frame = Frame();
    // Half of 16 is 8, so columns 0 to 7 are filled and column 8 is the first empty one. Probing 7
    // and 8 catches a boundary that is off by a single pixel, which the quarter samples of the
    // table test would miss. The origin is not set here, so the test also relies on the default
    // being the left side.
    EXPECT_EQ(At(frame, 0, 1), kGreen);
    EXPECT_EQ(At(frame, 7, 1), kGreen);
    EXPECT_EQ(At(frame, 8, 1), kBlack);
    EXPECT_EQ(At(frame, 15, 1), kBlack);
}

TEST_F(UIFixture, SlicedImageKeepsCornersAndStretchesEdgesAndCentre) {
    // 6x6 texels: 2-texel red corners, green edges, a blue centre.
    std::vector<Color32> texels;
    for (int y = 0; y < 6; ++y)
        for (int x = 0; x < 6; ++x) {
            // Texels 0, 1, 4 and 5 are edge in each direction and 2 and 3 are middle. Edge in both
            // directions makes a corner, edge in one makes a side, and neither makes the centre:
            // (1, 5) is red, (1, 3) green and (2, 3) blue.
            bool edgeX = x < 2 || x >= 4, edgeY = y < 2 || y >= 4;
            texels.push_back(edgeX && edgeY ? kRed : (edgeX || edgeY ? kGreen : kBlue));
        }
    auto& canvas = MakeCanvas();
    auto& img = MakeImage(canvas.transform(), "sliced", 2, 1, 20, 12, Color::White());
    img.SetSprite(MakeSprite(6, 6, texels));
    img.SetType(Image::Type::Sliced);
    // The border matches the 2-texel frame painted above. The image covers x 2 to 21 and y 1 to
    // 12, so with 2 pixels taken from each side the stretched centre covers x 4 to 19 and y 3 to
    // 10. The probes sit on both sides of those limits.
    img.SetBorder({2, 2, 2, 2});
    auto frame = Frame();
    struct Probe {
        int x, y;
        Color32 expected;
    } probes[] = {
        {2, 1, kRed},    {3, 2, kRed},    {21, 12, kRed},  {20, 11, kRed},  {2, 12, kRed},  // corners stay 2x2
        {4, 1, kGreen},  {19, 2, kGreen}, {12, 12, kGreen},                                // bottom and top edges
        {2, 3, kGreen},  {21, 10, kGreen},                                                 // left and right edges
        {4, 3, kBlue},   {12, 7, kBlue},  {19, 10, kBlue},                                 // stretched centre
        {1, 1, kBlack},  {22, 7, kBlack},
    };
    for (auto p : probes) EXPECT_EQ(At(frame, p.x, p.y), p.expected) << p.x << "," << p.y << " " << Show(At(frame, p.x, p.y));

    // Leaving out the centre must open a hole to the black background while the border pieces are
    // still drawn, hence one probe in each.
    img.SetFillCenter(false);
    frame = Frame();
    EXPECT_EQ(At(frame, 12, 7), kBlack);
    EXPECT_EQ(At(frame, 2, 1), kRed);
}

// Alpha 0.5 over black turns white into about 128, and a second 0.5 nested in it gives 0.25, about
// 64. The tolerance of 2 leaves room for rounding in the blend.
TEST_F(UIFixture, CanvasGroupAlphaMultipliesDownTheTree) {
    auto& canvas = MakeCanvas();
    auto& half = MakeBox(canvas.transform(), "half", 0, 0, 32, 16);
    half.gameObject().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
    MakeImage(half, "white", 0, 0, 8, 8, Color::White());
    auto& quarter = MakeBox(half, "quarter", 16, 0, 16, 16);
    quarter.gameObject().AddComponent<engine::ui::CanvasGroup>().SetAlpha(0.5f);
    MakeImage(quarter, "white too", 0, 0, 8, 8, Color::White());
    auto& alone = MakeBox(half, "alone", 8, 8, 8, 8);
    auto& ignoring = alone.gameObject().AddComponent<engine::ui::CanvasGroup>();
    // This group keeps its own alpha, which is never set here, and drops the 0.5 of "half" above
    // it. Its image must therefore come out as exact white, without a tolerance.
    ignoring.SetIgnoreParentGroups(true);
    alone.gameObject().AddComponent<Image>().SetColor(Color::White());

    auto frame = Frame();
    EXPECT_TRUE(Near(At(frame, 3, 3), {128, 128, 128, 255}, 2)) << Show(At(frame, 3, 3));
    EXPECT_TRUE(Near(At(frame, 19, 3), {64, 64, 64, 255}, 2)) << Show(At(frame, 19, 3));
    // The box "alone" covers 8 to 15 in both directions, so (11, 11) is inside it and (11, 3) is
    // below it, where no image lies.
    EXPECT_EQ(At(frame, 11, 11), kWhite);
    EXPECT_EQ(At(frame, 11, 3), kBlack);
}

TEST_F(UIFixture, RichTextColourTagsColourTheirRunOnly) {
    SetUpScreenSize(96, 24);
    auto& canvas = MakeCanvas();
    auto& rt = MakeBox(canvas.transform(), "text", 0, 0, 96, 24);
    auto& text = rt.gameObject().AddComponent<engine::ui::Text>();
    text.SetFontSize(16);
    text.SetText("<color=#FF0000>HH</color><b>HH</b>");
    text.SetAlignment(engine::ui::TextAnchor::MiddleLeft);
    auto frame = Frame();
    // The start values lie outside the possible columns, so the first match replaces them. With no
    // red or no white pixels the comparison of redMax and whiteMin would pass by itself, which is
    // why the two counts are checked as well.
    int redMax = -1, whiteMin = 1000, red = 0, white = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            Color32 c = frame.At(x, y);
            // The thresholds take in strongly coloured pixels and leave out the darker ones where
            // a glyph edge blends into the background, so those count for neither run.
            if (c.r > 200 && c.g < 40 && c.b < 40) {
                ++red;
                redMax = std::max(redMax, x);
            } else if (c.r > 200 && c.g > 200 && c.b > 200) {
                ++white;
                whiteMin = std::min(whiteMin, x);
            }
        }
    EXPECT_GT(red, 20);
    EXPECT_GT(white, 20);
    EXPECT_LT(redMax, whiteMin) << "the red run comes first and nothing after it is red";

    // Without rich text the tags are text, drawn in the text's own colour.
    text.SetSupportRichText(false);
    text.SetColor(Color::Green());
    frame = Frame();
    // Pure green text has no red in it, so a single pixel with noticeable red would mean that the
    // colour tag was still being obeyed.
    int green = 0, other = 0;
    for (int y = 0; y < frame.height(); ++y)
        for (int x = 0; x < frame.width(); ++x) {
            Color32 c = frame.At(x, y);
            if (c.g > 200 && c.r < 40) ++green;
            else if (c.r > 100) ++other;
        }
    EXPECT_GT(green, 20);
    EXPECT_EQ(other, 0);
}

TEST_F(UIFixture, MasksClipChildrenAndCanHideTheirOwnGraphic) {
    auto& canvas = MakeCanvas();
    auto& viewport = MakeImage(canvas.transform(), "viewport", 4, 4, 8, 8, Color::Blue());
    viewport.gameObject().AddComponent<engine::ui::Mask>();
    // The content is placed relative to the viewport at (4, 4), so it covers x 0 to 23 and y 0 to
    // 7 of the canvas. It sticks out of the mask to the left and right but ends below the mask's
    // top at 12, which leaves a strip of the blue graphic visible.
    MakeImage(viewport.rectTransform(), "content", -4, -4, 24, 8, Color::Red());
    auto frame = Frame();
    EXPECT_EQ(At(frame, 5, 5), kRed);     // inside the mask
    EXPECT_EQ(At(frame, 5, 10), kBlue);   // the mask's own graphic above the content
    EXPECT_EQ(At(frame, 2, 5), kBlack);   // clipped on the left
    EXPECT_EQ(At(frame, 14, 5), kBlack);  // clipped on the right

    // Hiding the graphic must not stop the masking: the blue strip turns black, yet the content
    // inside is still drawn.
    viewport.gameObject().GetComponent<engine::ui::Mask>()->SetShowMaskGraphic(false);
    frame = Frame();
    EXPECT_EQ(At(frame, 5, 10), kBlack);
    EXPECT_EQ(At(frame, 5, 5), kRed);
}

TEST_F(UIFixture, ScaledCanvasesDrawInCanvasUnits) {
    auto& canvas = MakeCanvas();
    auto& scaler = canvas.gameObject().AddComponent<engine::ui::CanvasScaler>();
    scaler.SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({16, 8});  // the 32x16 screen is twice that
    // Anchored and pivoted at the top-right, the 4x2 box becomes 8x4 pixels at scale 2 and covers
    // x 24 to 31 and y 12 to 15. The green box at (1, 1) with size 2x2 covers pixels 2 to 5.
    auto& corner = MakeRect(canvas.transform(), "top-right", {1, 1}, {1, 1}, {1, 1}, {0, 0}, {4, 2});
    corner.gameObject().AddComponent<Image>().SetColor(Color::Red());
    MakeImage(canvas.transform(), "bottom-left", 1, 1, 2, 2, Color::Green());
    auto frame = Frame();
    EXPECT_EQ(At(frame, 24, 12), kRed);
    EXPECT_EQ(At(frame, 31, 15), kRed);
    EXPECT_EQ(At(frame, 23, 12), kBlack);
    EXPECT_EQ(At(frame, 2, 2), kGreen);
    EXPECT_EQ(At(frame, 5, 5), kGreen);
    EXPECT_EQ(At(frame, 6, 6), kBlack);
    EXPECT_EQ(At(frame, 1, 1), kBlack);
}

TEST_F(UIFixture, SiblingOrderIsDrawOrderAndRawImagesShowTheirUvRect) {
    auto& canvas = MakeCanvas();
    auto& a = MakeImage(canvas.transform(), "a", 0, 0, 8, 8, Color::Red());
    MakeImage(canvas.transform(), "b", 4, 0, 8, 8, Color::Green());
    auto frame = Frame();
    EXPECT_EQ(At(frame, 5, 2), kGreen);
    // The two images overlap in columns 4 to 7, and the later sibling is drawn on top. Moving "a"
    // to the end makes it win at column 5 with neither rect changed.
    a.transform().SetAsLastSibling();
    frame = Frame();
    EXPECT_EQ(At(frame, 5, 2), kRed);

    // Left half red, right half blue; a uv rect of the right half shows only blue.
    engine::render::PixelImage pixels(2, 1);
    pixels.Set(0, 0, kRed);
    pixels.Set(1, 0, kBlue);
    engine::render::Texture texture(pixels);
    auto& raw = MakeBox(canvas.transform(), "raw", 16, 0, 8, 8).gameObject().AddComponent<engine::ui::RawImage>();
    raw.SetTexture(&texture);
    // The rect is x, y, width and height as fractions of the texture, so it starts at half the
    // width and takes in just the second texel.
    raw.SetUvRect({0.5f, 0, 0.5f, 1});
    frame = Frame();
    EXPECT_EQ(At(frame, 17, 2), kBlue);
    EXPECT_EQ(At(frame, 23, 6), kBlue);
}

TEST_F(UIFixture, MeshGraphicDrawsTheQuadsItIsGiven) {
    // A 4x1 "glyph sheet": red, green, blue, white texels.
    engine::render::PixelImage sheet(4, 1);
    const Color32 texels[4] = {kRed, kGreen, kBlue, kWhite};
    for (int x = 0; x < 4; ++x) sheet.Set(x, 0, texels[x]);
    engine::render::Texture texture(sheet);
    auto& canvas = MakeCanvas();
    auto& mesh = MakeBox(canvas.transform(), "glyphs", 0, 0, 16, 4).gameObject().AddComponent<engine::ui::MeshGraphic>();
    mesh.SetTexture(&texture);
    // The first rect places the quad in the graphic and the second picks its part of the sheet,
    // counted in texels and not in fractions as for a raw image: {2, 0, 1, 1} is the third texel.
    mesh.AddQuad({0, 0, 4, 4}, {2, 0, 1, 1});   // blue
    mesh.AddQuad({6, 0, 4, 4}, {0, 0, 1, 1});   // red
    mesh.AddQuad({12, 0, 4, 4}, {3, 0, 1, 1}, Color::Green());  // white tinted green
    auto frame = Frame();
    EXPECT_EQ(At(frame, 1, 1), kBlue);
    EXPECT_EQ(At(frame, 7, 2), kRed);
    EXPECT_EQ(At(frame, 13, 2), kGreen);
    EXPECT_EQ(At(frame, 5, 2), kBlack);
    // The preferred width reaches to the right edge of the last quad, 12 + 4, so the gaps between
    // quads count too.
    EXPECT_NEAR(mesh.preferredSize().x, 16, 1e-4f);
}

// Paints the top half of every quad's colour red, as a gradient effect would.
class TopHalfRed : public engine::Behaviour, public engine::ui::IMeshModifier {
public:
    int runs = 0;
    // Corners 0 and 1 are the bottom edge of a quad and 2 and 3 the top. Each quad is copied
    // twice, one copy lowered to the middle and the other raised to it, and the upper copy is
    // recoloured. The result is gathered in a separate vector because appending to mesh.quads
    // inside the loop would invalidate its iterators.
    void ModifyMesh(engine::ui::UIMesh& mesh) override {
        ++runs;
        std::vector<engine::ui::UIQuad> split;
        for (auto q : mesh.quads) {
            float mid = (q.p[0].y + q.p[3].y) / 2;
            auto bottom = q, top = q;
            bottom.p[2].y = bottom.p[3].y = mid;
            top.p[0].y = top.p[1].y = mid;
            top.color = Color::Red();
            split.push_back(bottom);
            split.push_back(top);
        }
        mesh.quads = split;
    }
};

TEST_F(UIFixture, MeshModifiersEditTheMeshAfterEachRebuild) {
    auto& canvas = MakeCanvas();
    auto& img = MakeImage(canvas.transform(), "img", 0, 0, 8, 8, Color::Blue());
    auto& mod = img.gameObject().AddComponent<TopHalfRed>();
    auto frame = Frame();
    EXPECT_EQ(At(frame, 2, 1), kBlue);
    EXPECT_EQ(At(frame, 2, 6), kRed);
    Frame();
    EXPECT_EQ(mod.runs, 1);  // nothing changed: no rebuild
    mod.SetEnabled(false);
    // The dirty mark asks for a new mesh. Built with the modifier disabled, the quad stays whole
    // and blue, so the red half from the earlier frames must be gone.
    img.SetVerticesDirty();
    frame = Frame();
    EXPECT_EQ(At(frame, 2, 6), kBlue);
}

TEST_F(UIFixture, OverlayBoxesDrawOverCanvasesForOneFrame) {
    auto& canvas = MakeCanvas();
    MakeImage(canvas.transform(), "panel", 0, 0, 32, 16, Color::Blue());
    engine::ui::UIOverlay::Box({2, 2, 4, 4}, Color::Red());
    engine::ui::UIOverlay::WireBox({10, 2, 6, 6}, Color::Green());
    engine::ui::UIOverlay::Label({20, 14}, "Hi", Color::White(), 10);
    auto frame = Frame();
    EXPECT_EQ(At(frame, 3, 3), kRed);
    EXPECT_EQ(At(frame, 10, 4), kGreen);
    EXPECT_EQ(At(frame, 12, 4), kBlue);  // inside the wire box
    // The panel behind the label is blue already, so red and green have to be high too before a
    // pixel counts as part of the white text.
    int lit = 0;
    for (int y = 0; y < 16; ++y)
        for (int x = 20; x < 32; ++x)
            if (At(frame, x, y).r > 200 && At(frame, x, y).b > 200 && At(frame, x, y).g > 200) ++lit;
    EXPECT_GT(lit, 3);
    // The boxes are not requested again, so this frame must show the bare panel where the red box
    // was.
    frame = Frame();
    EXPECT_EQ(At(frame, 3, 3), kBlue);
}

}  // namespace
}  // namespace uitest
