/*
 * Checks the campaign levels from two sides, both against the catalogue read from the content
 * folder. The first test compiles each source and compares the result byte by byte with the
 * committed file. The second starts from the committed files instead, reads them with the level
 * format and checks their ground and placed objects, so a level file without a source is examined
 * too.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "ContentCatalogue.h"
#include "LevelCompiler.h"
#include "engine/core/Files.h"
#include "flow/level_format/LevelFileFormat.h"

namespace {

using levels::ContentCatalogue;
using levels::Fault;
using levels::LevelCompiler;

// The committed campaign levels are exactly what their sources compile to.
TEST(LevelCompiler, EveryCampaignSourceCompilesToItsCommittedLevelFile) {
    const std::string content = WOODHEW_CONTENT_DIR;
    std::vector<std::string> errors;
    std::optional<ContentCatalogue> catalogue = ContentCatalogue::Read(content, errors);
    // The message is evaluated only when the assertion fails, so front() relies on a failed Read
    // having listed at least one error.
    ASSERT_TRUE(catalogue) << errors.front();
    std::vector<std::string> sources = engine::Files::ListFiles(std::string(WOODHEW_SOURCE_DIR) + "/levels", ".level");
    // Guards the loop below, which would pass without checking anything if the folder were empty
    // or not found.
    EXPECT_GE(sources.size(), 12u);
    for (const std::string& source : sources) {
        std::string error;
        std::optional<std::string> text = engine::Files::ReadAll(source, &error);
        ASSERT_TRUE(text) << error;
        std::vector<Fault> faults;
        std::optional<std::vector<uint8_t>> bytes = LevelCompiler(*catalogue).Compile(*text, source, faults);
        ASSERT_TRUE(bytes) << faults.front().ToString();
        // The two files are paired by name: "levels/a.level" belongs to "Resources/Levels/a.lmx".
        const std::string lmx = content + "/Resources/Levels/" + std::filesystem::path(source).stem().string() + ".lmx";
        std::optional<std::string> committed = engine::Files::ReadAll(lmx, &error);
        ASSERT_TRUE(committed) << error;
        // With both end iterators given, a difference in length fails as well. The cast matters
        // because char may be signed: a byte 0xFF would read as -1 and never equal 255.
        EXPECT_TRUE(std::equal(bytes->begin(), bytes->end(), committed->begin(), committed->end(),
                               [](uint8_t a, char b) { return a == static_cast<uint8_t>(b); }))
            << lmx << " differs from what " << source << " compiles to: run make levels";
    }
}

// What makes a campaign level playable now: 150-300 cells, a floor under every column (no kill zones
// yet), a closing wall at each end, one start, one finish and 2-3 checkpoints numbered from 0.
TEST(CampaignLevels, EveryLevelIsPlayableFromStartToFinish) {
    const std::string content = WOODHEW_CONTENT_DIR;
    std::vector<std::string> errors;
    std::optional<ContentCatalogue> catalogue = ContentCatalogue::Read(content, errors);
    ASSERT_TRUE(catalogue) << errors.front();
    // Both the template and its id are dereferenced unchecked, so the names passed here must exist
    // in the content with a UniqueId. The same holds for the Ground layer below.
    auto guid = [&](const char* name) { return *catalogue->FindTemplate(name)->uniqueId; };
    const std::string start = guid("LevelStartingPoint"), finish = guid("FinishArea"), checkpoint = guid("Checkpoint");
    const int ground = catalogue->FindLayer("Ground")->id;
    for (const std::string& lmx : engine::Files::ListFiles(content + "/Resources/Levels", ".lmx")) {
        SCOPED_TRACE(lmx);
        std::optional<std::string> bytes = engine::Files::ReadAll(lmx);
        ASSERT_TRUE(bytes);
        // The reader gets a view of the bytes just loaded, not a copy made here.
        MapEditor::SavesSystem::MapSaveData data = MapEditor::SavesSystem::LevelFileFormat().Read(
            {reinterpret_cast<const uint8_t*>(bytes->data()), bytes->size()}, lmx);
        // Holds tiles of the Ground layer only. The map is ordered by column, so its first and
        // last keys are the ends of the level, and the sets drop repeated positions.
        std::map<int, std::set<int>> solid;  // column -> rows
        for (const auto& layer : *data.Layers)
            if (layer.Layer == ground)
                for (const auto& tile : *layer.Tiles)
                    for (const auto& p : *tile.Positions) solid[p.X].insert(p.Y);
        ASSERT_FALSE(solid.empty());
        const int first = solid.begin()->first, last = solid.rbegin()->first;
        // Both end columns count: columns 0 to 149 make 150.
        EXPECT_GE(last - first + 1, 150);
        EXPECT_LE(last - first + 1, 300);
        // contains is used because solid[x] would insert an empty column for a gap.
        for (int x = first; x <= last; ++x) EXPECT_TRUE(solid.contains(x)) << "no floor under column " << x;
        // Counts the different rows filled in the end column; it does not require them to be
        // adjacent.
        EXPECT_GE(solid[first].size(), 12u) << "no wall at the start";
        EXPECT_GE(solid[last].size(), 12u) << "no wall at the end";

        int starts = 0, finishes = 0;
        std::vector<int> checkpoints;
        float finishX = 0;
        for (const auto& p : *data.Prefabs) {
            if (p.Guid == start) ++starts;
            // The position is kept for the check below, which is meaningful because exactly one
            // finish is expected.
            if (p.Guid == finish) ++finishes, finishX = p.WorldPosition->X;
            if (p.Guid == checkpoint)
                for (const auto& e : *p.Properties)
                    if (e->Key == "checkpoint_index") checkpoints.push_back(e->IntegerValue());
        }
        EXPECT_EQ(starts, 1);
        EXPECT_EQ(finishes, 1);
        // If the last column is 199, the finish must lie beyond x 189.
        EXPECT_GT(finishX, static_cast<float>(last - 10)) << "the finish is at the end";
        // Sorted first, so the order of placement doesn't matter. The comparison then rejects gaps
        // and repeats alike: 0, 2 and 0, 0 both fail.
        std::sort(checkpoints.begin(), checkpoints.end());
        EXPECT_TRUE(checkpoints == std::vector<int>({0, 1}) || checkpoints == std::vector<int>({0, 1, 2}));
    }
}

}  // namespace
