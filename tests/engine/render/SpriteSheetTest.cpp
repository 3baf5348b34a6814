// Sprite sheets: the JSON description, its faults, and loading with the image.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Content.h"
#include "engine/core/Log.h"
#include "engine/core/EngineFixture.h"
#include "engine/render/SpriteSheet.h"

namespace rendertest {
namespace {

using engine::render::SpriteSheet;
using engine::render::SpriteSheetDescription;

// The pivot and scale of the sheet apply to sprites that give none; jump_0 gives both and must
// override them.
TEST(SpriteSheetDescriptionTest, ReadsSpritesWithSheetDefaults) {
    SpriteSheetDescription d;
    std::string error;
    ASSERT_TRUE(SpriteSheet::ParseDescription(
        R"({"image": "hero.png", "pixelsPerUnit": 32, "pivot": [0.5, 0],
            "sprites": [{"name": "run_0", "rect": [0, 0, 32, 32]},
                        {"name": "jump_0", "rect": [32, 0, 32, 16], "pivot": [0, 1], "pixelsPerUnit": 16}]})",
        "hero.sheet.json", d, error))
        << error;
    EXPECT_EQ(d.image, "hero.png");
    // The entries are indexed below, so a wrong count has to end the test here.
    ASSERT_EQ(d.sprites.size(), 2u);
    EXPECT_EQ(d.sprites[0].name, "run_0");
    EXPECT_EQ(d.sprites[0].pivot, (engine::Vec2{0.5f, 0}));
    EXPECT_FLOAT_EQ(d.sprites[0].pixelsPerUnit, 32);
    EXPECT_EQ(d.sprites[1].rect, (engine::Rect{32, 0, 32, 16}));
    EXPECT_EQ(d.sprites[1].pivot, (engine::Vec2{0, 1}));
    EXPECT_FLOAT_EQ(d.sprites[1].pixelsPerUnit, 16);
}

TEST(SpriteSheetDescriptionTest, FaultsNameTheFileAndThePosition) {
    struct Case {
        const char* json;
        const char* message;
    };
    // This string must outlive the table, which keeps only a pointer to its characters. Bytes
    // count from 0, so the seventeenth bracket, the first one too deep, is byte 16.
    const std::string deep = std::string(40, '[') + std::string(40, ']');
    const Case cases[] = {
        {"{\"image\": \"a.png\", \"sprites\": [", "a.sheet.json: not valid JSON"},
        {deep.c_str(), "a.sheet.json: byte 16: nested deeper than 16"},
        {"[]", "a.sheet.json: /: expected an object"},
        {R"({"sprites": []})", "a.sheet.json: /image: expected the image file name"},
        {R"({"image": "a.png"})", "a.sheet.json: /sprites: expected a list of sprites"},
        {R"({"image": "a.png", "pixelsPerUnit": 0, "sprites": []})", "a.sheet.json: /pixelsPerUnit: expected a number above 0"},
        {R"({"image": "a.png", "sprites": [{"rect": [0, 0, 1, 1]}]})", "a.sheet.json: /sprites/0/name: expected a name"},
        {R"({"image": "a.png", "sprites": [{"name": "x", "rect": [0, 0, 1]}]})", "a.sheet.json: /sprites/0/rect: expected"},
        {R"({"image": "a.png", "sprites": [{"name": "x", "rect": [0, 0, 0, 4]}]})", "a.sheet.json: /sprites/0/rect: expected"},
        {R"({"image": "a.png", "sprites": [{"name": "x", "rect": [0, 0, 1e30, 4]}]})", "a.sheet.json: /sprites/0/rect: expected"},
        {R"({"image": "a.png", "sprites": [{"name": "x", "rect": [0, 0, 1, 1], "pivot": "centre"}]})",
         "a.sheet.json: /sprites/0/pivot: expected [x, y]"},
        {R"({"image": "a.png", "sprites": [{"name": "x", "rect": [0, 0, 1, 1]}, {"name": "x", "rect": [1, 0, 1, 1]}]})",
         "a.sheet.json: /sprites/1/name: \"x\" is already used by /sprites/0"},
        {R"({"image": "a.png", "sprites": [{"name": "a#b", "rect": [0, 0, 1, 1]}]})", "a.sheet.json: /sprites/0/name: a name cannot hold '#'"},
    };
    for (const auto& c : cases) {
        // A fresh result and error for each case keep one fault's message from passing for the
        // next.
        SpriteSheetDescription d;
        std::string error;
        EXPECT_FALSE(SpriteSheet::ParseDescription(c.json, "a.sheet.json", d, error)) << c.json;
        // rfind from position 0 can match only at the very start, so this is a prefix test.
        // Entries may therefore stop early, as those ending in "expected" do.
        EXPECT_EQ(error.rfind(c.message, 0), 0u) << "got: " << error;
    }
}

// Gives tests real sheet and image files in the fixture's data folder, and unloads the sheets
// after each test.
class SpriteSheetFileTest : public enginetest::EngineFixture {
protected:
    void TearDown() override {
        // Loaded sheets are shared through static calls and would outlive the test, so they are
        // dropped here, before the engine goes down.
        SpriteSheet::UnloadAll();
        EngineFixture::TearDown();
    }
    std::string Write(const std::string& name, const std::string& text) {
        auto path = dataDir_ / name;
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // the path is returned. An existing file of that name is replaced.
        std::ofstream(path) << text;
        return path.string();
    }
    void WriteImage(const std::string& name, int w, int h) {
        engine::render::PixelImage img(w, h, {10, 20, 30, 255});
        std::string error;
        // A fatal assertion leaves only this helper, not the test that called it. The folder in
        // the name must already exist.
        ASSERT_TRUE(img.SavePng((dataDir_ / name).string(), error)) << error;
    }
};

TEST_F(SpriteSheetFileTest, LoadsOnceAndFindsSpritesByReference) {
    WriteImage("tiles.png", 8, 4);
    std::string sheetPath = Write("tiles.sheet.json",
                                  R"({"image": "tiles.png", "pixelsPerUnit": 4,
                                      "sprites": [{"name": "ground", "rect": [0, 0, 4, 4]}, {"name": "ladder", "rect": [4, 0, 4, 4]}]})");
    std::string error;
    SpriteSheet* sheet = SpriteSheet::Load(sheetPath, error);
    ASSERT_NE(sheet, nullptr) << error;
    // A second load of the same path must return the same object, not an equal copy.
    EXPECT_EQ(SpriteSheet::Load(sheetPath, error), sheet);
    // A reference is the sheet's path, '#' and the sprite's name, which is why a name may not hold
    // '#'.
    engine::render::Sprite* ladder = SpriteSheet::LoadSprite(sheetPath + "#ladder", error);
    ASSERT_NE(ladder, nullptr) << error;
    EXPECT_EQ(ladder->texture(), sheet->texture().get());
    // The ladder covers texels 4 to 8 of an 8 texel wide image, so u runs from 0.5 to 1. At 4
    // texels per unit its 4x4 rectangle is one unit square.
    EXPECT_FLOAT_EQ(ladder->u0(), 0.5f);
    EXPECT_FLOAT_EQ(ladder->u1(), 1.0f);
    EXPECT_EQ(ladder->size(), (engine::Vec2{1, 1}));
    // The sheet loads well here and only the sprite is unknown, so the error speaks of the name.
    EXPECT_EQ(SpriteSheet::LoadSprite(sheetPath + "#rope", error), nullptr);
    EXPECT_NE(error.find("no sprite of that name"), std::string::npos) << error;
}

TEST_F(SpriteSheetFileTest, RectOutsideTheImageOrMissingImageFails) {
    WriteImage("small.png", 4, 4);
    // The rectangle starts inside the image but ends at 2 + 4 = 6, past its width of 4.
    std::string outside = Write("outside.sheet.json", R"({"image": "small.png", "sprites": [{"name": "a", "rect": [2, 0, 4, 4]}]})");
    // An empty sprite list is allowed, so the absent image is the only fault in this sheet.
    std::string missing = Write("missing.sheet.json", R"({"image": "none.png", "sprites": []})");
    std::string error;
    EXPECT_EQ(SpriteSheet::Load(outside, error), nullptr);
    EXPECT_NE(error.find("outside.sheet.json: /sprites/0/rect: outside the image (4x4)"), std::string::npos) << error;
    EXPECT_EQ(SpriteSheet::Load(missing, error), nullptr);
    EXPECT_NE(error.find("none.png"), std::string::npos) << error;
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

// Content references "sheet#sprite" resolve through the registered loader.
TEST_F(SpriteSheetFileTest, ContentReferencesNameSpritesOfSheets) {
    // The folder has to come first, because the writing helpers do not create it.
    std::filesystem::create_directories(dataDir_ / "Sprites");
    WriteImage("Sprites/hero.png", 4, 2);
    // The image name is relative to the sheet's own folder, while the reference loaded below is
    // relative to the content root.
    Write("Sprites/hero.sheet.json", R"({"image": "hero.png", "sprites": [{"name": "run_0", "rect": [0, 0, 2, 2]}]})");
    Write("build.json", R"({"scenes": []})");
    std::string error;
    ASSERT_TRUE(engine::Content::Initialize(dataDir_.string(), error)) << error;
    auto* sprite = engine::Content::Load<engine::render::Sprite>("Sprites/hero.sheet.json#run_0");
    ASSERT_NE(sprite, nullptr);
    EXPECT_EQ(sprite->name(), "run_0");
    EXPECT_EQ(sprite->rect(), (engine::Rect{0, 0, 2, 2}));

    // A broken sheet's error names its file once.
    Write("Sprites/broken.sheet.json", R"({"image": "hero.png", "sprites": [{"name": "a", "rect": [3, 0, 2, 2]}]})");
    // Capture starts after the good load, so the entries searched below come from the broken
    // sheet, whose rectangle ends at 3 + 2 = 5 in an image 4 wide.
    engine::LogCapture log;
    EXPECT_EQ(engine::Content::Load<engine::render::Sprite>("Sprites/broken.sheet.json#a"), nullptr);
    const std::string file = (dataDir_ / "Sprites/broken.sheet.json").string();
    std::string line;
    for (const auto& e : log.Entries())
        if (e.message.find("/sprites/0/rect") != std::string::npos) line = e.message;
    // The whole message is compared, so a path put in front twice would fail. With no matching
    // entry the line stays empty and fails too.
    EXPECT_EQ(line, file + ": /sprites/0/rect: outside the image (4x2)");
    // The fixture's TearDown unloads sheets but not content, so this test resets it itself.
    engine::Content::Reset();
}

}  // namespace
}  // namespace rendertest

namespace rendertest {
namespace {

TEST_F(SpriteSheetFileTest, ImagesAreCheckedBeforeTheyAreDecoded) {
    // A PNG header that claims 100000 x 4 pixels, and a file that is no PNG at all.
    std::string huge = Write("huge.png", "");
    {
        // Binary mode keeps the line-end bytes of the signature unchanged on every platform, and
        // the inner block closes the file before it is read.
        std::ofstream out(huge, std::ios::binary);
        const unsigned char header[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13, 'I', 'H', 'D', 'R',
                                          0x00, 0x01, 0x86, 0xA0, 0, 0, 0, 4};
        // The file stops right after the size fields and has no image data, so the size error can
        // only come from reading the header.
        out.write(reinterpret_cast<const char*>(header), sizeof header);
    }
    std::string text = Write("text.png", "hello, not an image");
    std::string error;
    EXPECT_FALSE(engine::render::PixelImage::LoadPng(huge, error));
    EXPECT_NE(error.find("huge.png: byte 16: image size 100000x4 is outside 1..8192"), std::string::npos) << error;
    EXPECT_FALSE(engine::render::PixelImage::LoadPng(text, error));
    // Plain text fails on the signature at byte 0, before any size is looked at; the name ending
    // in .png does not help it.
    EXPECT_NE(error.find("text.png: byte 0: not a PNG file"), std::string::npos) << error;
}

}  // namespace
}  // namespace rendertest
