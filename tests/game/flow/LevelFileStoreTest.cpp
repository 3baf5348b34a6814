/*
 * Saves level maps through the ILoadSave interface of a LoadSaveData component and loads them back
 * from real files. SetUp empties a folder named after the running test, so one test's files cannot
 * serve another. Two kinds of failure are kept apart: bytes that do not parse give an empty
 * optional and a logged error, while a file that cannot be read or written ends in
 * std::runtime_error.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "flow/level_format/LoadSaveData.h"

namespace {

using namespace MapEditor::SavesSystem;
namespace fs = std::filesystem;

// The result depends on count alone, so a test calls this again to get the expected value. Layer 0
// holds the cells (0, 0, 0), (1, -1, 0), (2, -2, 0) and so on under one "Grass" entry; layer 1 is
// present but empty.
MapSaveData MapOfTiles(int count) {
    std::vector<SerializableVector3Int> cells;
    for (int i = 0; i < count; ++i) cells.push_back({i, -i, 0});
    MapSaveData map;
    map.Layers = std::vector<LayerInfo>{{0, std::vector<TileInfo>{{"Grass", cells}}}, {1, std::vector<TileInfo>{}}};
    map.Prefabs = std::vector<PrefabInfo>{};
    map.GeneralData = GeneralMapData{2, "Cave"};
    return map;
}

class LevelFileStoreTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        folder_ = fs::path(WOODHEW_BINARY_DIR) / "level-store-test" /
                  ::testing::UnitTest::GetInstance()->current_test_info()->name();
        fs::remove_all(folder_);
        fs::create_directories(folder_);
        store_ = &engine::GameObject::Create("Store", scene_).AddComponent<LoadSaveData>();
    }
    std::string Path(const char* name) const { return (folder_ / name).string(); }
    // The temporary stream is closed at the end of the statement, so the bytes are on disk before
    // a following Load opens the file.
    void WriteRaw(const std::string& path, const std::string& bytes) const { std::ofstream(path, std::ios::binary) << bytes; }

    fs::path folder_;
    ILoadSave* store_ = nullptr;
};

TEST_F(LevelFileStoreTest, SavedMapsLoadBackAndASmallMapReplacesALargeOne) {
    const std::string path = Path("forest.lmx");
    store_->Save(MapOfTiles(500), path);
    const auto large = fs::file_size(path);
    store_->Save(MapOfTiles(1), path);
    // One cell against 500: bytes of the large map left behind the small one would keep the size
    // above a tenth.
    EXPECT_LT(fs::file_size(path), large / 10);
    std::optional<MapSaveData> back = store_->Load(path);
    ASSERT_TRUE(back);
    EXPECT_EQ(*back->Layers, *MapOfTiles(1).Layers);
    EXPECT_EQ(*back->GeneralData, *MapOfTiles(1).GeneralData);
    ASSERT_TRUE(back->Prefabs);
    EXPECT_TRUE(back->Prefabs->empty());
}

TEST_F(LevelFileStoreTest, RejectedBytesAreLoggedAndGiveNone) {
    engine::LogCapture log;
    const std::string empty = Path("empty.lmx");
    WriteRaw(empty, "");  // the editor creates an empty file for a new map
    EXPECT_FALSE(store_->Load(empty));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to deserialize. Reason: " + empty + ": the stream is empty at byte 0"));

    const std::string junk = Path("junk.lmx");
    // The length 5 is needed: the text begins with a zero byte, so without it the string would be
    // empty and repeat the case above.
    WriteRaw(junk, std::string("\x00\x01\x00\x00\x00", 5));
    EXPECT_FALSE(store_->Load(junk));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to deserialize. Reason: " + junk + ": "));
}

TEST_F(LevelFileStoreTest, AFileOverItsLimitIsNotRead) {
    // Sparse files: at the limit the bytes are read (and rejected as a stream), past it never.
    const std::string path = Path("huge.lmx");
    // The cast in the last row makes the product run in uintmax_t, so it cannot overflow a
    // narrower type.
    struct Case {
        std::uintmax_t size;
        bool read;
    } cases[] = {{LoadSaveData::kMaxFileBytes, true},
                 {LoadSaveData::kMaxFileBytes + 1, false},
                 {std::uintmax_t{LoadSaveData::kMaxFileBytes} * 16, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        WriteRaw(path, "");
        fs::resize_file(path, c.size);
        engine::LogCapture log;
        if (c.read) {
            EXPECT_FALSE(store_->Load(path));
            EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Failed to deserialize. Reason: " + path + ": "));
            continue;
        }
        // EXPECT_THROW would not give access to the message, which is compared here in full.
        try {
            (void)store_->Load(path);
            ADD_FAILURE() << "read";
        } catch (const std::runtime_error& e) {
            EXPECT_EQ(std::string(e.what()), "cannot read the level file: " + path + ": is larger than 64 MiB");
        }
    }
}

TEST_F(LevelFileStoreTest, AMissingFileIsTheCallersError) {
    EXPECT_THROW((void)store_->Load(Path("none.lmx")), std::runtime_error);
}

TEST_F(LevelFileStoreTest, AFailedSaveKeepsTheOldFile) {
    const std::string path = Path("kept.lmx");
    store_->Save(MapOfTiles(3), path);
    fs::path folderPath = Path("folder.lmx");
    fs::create_directories(folderPath);  // a folder where the file should go: the write fails
    EXPECT_THROW(store_->Save(MapOfTiles(3), folderPath.string()), std::runtime_error);
    // The assertion stops the test before the next line dereferences an empty optional. The failed
    // save went to another path in the same folder.
    ASSERT_TRUE(store_->Load(path));
    EXPECT_EQ(*store_->Load(path)->Layers, *MapOfTiles(3).Layers);
}

}  // namespace
