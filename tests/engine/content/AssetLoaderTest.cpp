// Kinds of file taught by other libraries: a registered loader, its parts, and its faults.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "ContentFixture.h"
#include "engine/core/ContentChecker.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace contenttest {
namespace {

// A stand-in for a sprite sheet: "a,b,c" gives three named parts.
class ProbePart : public engine::Object {};
// The sheet owns its parts, so the plain pointers handed out for them are good only as long as the
// sheet lives. The checking flag keeps what the loader was told about the load, for the tests to
// read.
class ProbeSheet : public engine::Object {
public:
    std::vector<std::unique_ptr<ProbePart>> parts;
    bool checking = false;
};

// The field names here are the keys used in the JSON files. The cover refers to one part of a
// sheet, the other field to the sheet as a whole.
class Album : public engine::DataAsset {
public:
    engine::Ref<ProbePart> cover;
    engine::Ref<ProbeSheet> sheet;
    void Fields(engine::FieldVisitor& v) override {
        v.Field("cover", cover);
        v.Field("sheet", sheet);
    }
};
// Ties the class to the name that the files give as their type.
WOODHEW_TYPE(Album, "Tests.Content.Album") {}

// Counts every call of the loader, failed ones included, to show whether a file is read again.
int sheetLoads = 0;

// The loader has two halves: one turns a whole file into a sheet, the other finds a part inside a
// sheet already loaded.
engine::AssetLoader ProbeLoader() {
    engine::AssetLoader loader;
    loader.load = [](const engine::AssetFile& file, std::string& error) -> std::unique_ptr<engine::Object> {
        ++sheetLoads;
        std::ifstream in(file.filePath);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        if (text.empty()) {
            // Only the place and the reason are given here; the content checker puts the file's
            // path in front when it reports the fault.
            error = "line 1, column 1: a sheet names at least one part";
            return nullptr;
        }
        auto sheet = std::make_unique<ProbeSheet>();
        sheet->checking = file.checking;
        std::stringstream names(text);
        // Splits at the commas, so "idle,run" gives two parts in that order. The sheet itself gets
        // no name here.
        for (std::string name; std::getline(names, name, ',');) {
            auto& part = sheet->parts.emplace_back(std::make_unique<ProbePart>());
            part->SetName(name);
        }
        return sheet;
    };
    // The cast holds because the asset passed in is a sheet made by the load function above. Names
    // must match exactly, the first match wins, and null means there is no such part, which the
    // checker reports as a broken reference.
    loader.part = [](engine::Object& asset, std::string_view name) -> engine::Object* {
        for (auto& p : static_cast<ProbeSheet&>(asset).parts)
            if (p->name() == name) return p.get();
        return nullptr;
    };
    return loader;
}

class AssetLoaders : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        // The suffix has two dots, so it is the whole ending .probe.txt that picks this loader,
        // not just .txt. It is registered before the content folder is opened.
        engine::Content::RegisterAssetLoader(".probe.txt", ProbeLoader());
        dir_ = dataDir_ / "content";
        std::filesystem::create_directories(dir_ / "Art");
        Write("build.json", R"({"scenes": []})");
        Write("Art/hero.probe.txt", "idle,run");
        Write("Art/empty.probe.txt", "");
        Write("Album.asset.json", R"({"type": "Tests.Content.Album", "fields": {"cover": "Art/hero.probe.txt#run", "sheet": "Art/hero.probe.txt"}})");
        UseContent(dir_.string());
        // Reset last, so that loads during the set-up don't count and each test starts from 0.
        sheetLoads = 0;
    }
    // Doesn't create folders, so Art has to exist before the sheets are written.
    void Write(const std::string& name, const std::string& text) { std::ofstream(dir_ / name) << text; }
    std::filesystem::path dir_;
};

TEST_F(AssetLoaders, FieldsResolveToTheLoadersObjectsAndTheirParts) {
    auto* album = engine::Content::Load<Album>("Album.asset.json");
    ASSERT_NE(album, nullptr);
    ASSERT_NE(album->cover.get(), nullptr);
    EXPECT_EQ(album->cover->name(), "run");
    ASSERT_NE(album->sheet.get(), nullptr);
    EXPECT_EQ(album->sheet->name(), "hero");  // named after its file when the loader leaves it unnamed
    EXPECT_FALSE(album->sheet->checking);
    // A reference loaded directly gives the very object held by the album's sheet, not a second
    // copy.
    EXPECT_EQ(engine::Content::Load("Art/hero.probe.txt#idle"), album->sheet->parts[0].get());
    EXPECT_EQ(sheetLoads, 1);  // the file once, however many references
}

TEST_F(AssetLoaders, LoaderFaultsAndMissingPartsAreReported) {
    Write("Broken.asset.json",
          R"({"type": "Tests.Content.Album", "fields": {"cover": "Art/hero.probe.txt#jump", "sheet": "Art/empty.probe.txt"}})");
    // The checker is given the folder, so it also finds the file written after the content was
    // opened.
    auto problems = engine::ContentChecker::CheckAll(dir_.string());
    std::vector<std::string> lines;
    for (auto& p : problems) lines.push_back(p.ToString());
    const std::string d = dir_.string();
    // The whole list is compared, so the sound album and the hero sheet must add no lines. The
    // empty sheet shows up twice: once for its own fault and once at the field that refers to it.
    EXPECT_EQ(lines, (std::vector<std::string>{
                         d + "/Art/empty.probe.txt: line 1, column 1: a sheet names at least one part",
                         d + "/Broken.asset.json: /fields/cover: broken reference \"Art/hero.probe.txt#jump\": no part named "
                             "\"jump\" in Art/hero.probe.txt",
                         d + "/Broken.asset.json: /fields/sheet: broken reference \"Art/empty.probe.txt\": the file has errors",
                     }));
}

}  // namespace
}  // namespace contenttest
