/*
 * Turns live tilemaps and placed game objects into level save data and compares the result with
 * records written out by hand. Tile layers and placed objects are first built separately, then
 * together through Build, which returns no value when a placed object has gone. The fixture
 * creates the tilemaps in the test scene and owns the tiles, which must outlive the maps' use of
 * them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/render/Tile.h"
#include "engine/render/Tilemap.h"
#include "flow/level_format/MapSaveDataBuilding.h"
#include "flow/properties/PrefabProperties.h"

namespace {

using namespace MapEditor::SavesSystem;
using engine::render::Tilemap;

class LevelFileBuildTest : public enginetest::EngineFixture {
protected:
    Tilemap& Map() { return engine::GameObject::Create("Layer", scene_).AddComponent<Tilemap>(); }
    // Returns a pointer that tiles_ owns. Each tile has its own allocation, so earlier pointers
    // stay valid when the vector grows, and two calls with one name give two distinct tiles.
    engine::render::Tile* MakeTile(const char* name) {
        tiles_.push_back(std::make_unique<engine::render::Tile>());
        tiles_.back()->SetName(name);
        return tiles_.back().get();
    }
    std::vector<std::unique_ptr<engine::render::Tile>> tiles_;
};

TEST_F(LevelFileBuildTest, TilesAreGroupedByAssetNameInVisitingOrder) {
    Tilemap& map = Map();
    engine::render::Tile* grass = MakeTile("Grass");
    engine::render::Tile* otherGrass = MakeTile("Grass");  // another asset of the same name
    engine::render::Tile* rock = MakeTile("Rock");
    // The cells are set out of order on purpose. Visiting goes row by row from the lowest y, so
    // {0, 0, 0}, set third, comes first and puts Grass ahead of Rock; going column by column would
    // meet Rock at x = -2 first.
    map.SetTile({5, 1, 0}, grass);
    map.SetTile({-2, 1, 0}, rock);
    map.SetTile({0, 0, 0}, otherGrass);
    map.SetTile({9, 9, 0}, rock);
    map.SetTile({9, 9, 0}, nullptr);  // a cleared cell: bounds shrink back

    LayerInfo layer = MapSaveDataBuilding::BuildLayer(4, map);
    EXPECT_EQ(layer.Layer, 4);
    ASSERT_TRUE(layer.Tiles);
    std::vector<TileInfo> expected{{"Grass", std::vector<SerializableVector3Int>{{0, 0, 0}, {5, 1, 0}}},
                                   {"Rock", std::vector<SerializableVector3Int>{{-2, 1, 0}}}};
    EXPECT_EQ(*layer.Tiles, expected);
    // The remaining cells span x from -2 to 5 and y from 0 to 1, hence 8 by 2. With the cleared
    // cell at {9, 9, 0} still counted it would be 12 by 10.
    EXPECT_EQ(map.cellBounds().size, (engine::Vec3Int{8, 2, 1}));
}

TEST_F(LevelFileBuildTest, AnEmptyMapStillWritesEveryLayerAndTheGeneralRecord) {
    Tilemap& first = Map();
    std::optional<MapSaveData> data =
        MapSaveDataBuilding::Build({{0, &first}, {2, &Map()}}, {}, GeneralMapData{1, std::nullopt});
    ASSERT_TRUE(data);
    ASSERT_EQ(data->Layers->size(), 2u);
    // The second layer keeps the number 2 it was passed with, not its position 1 in the list.
    EXPECT_EQ((*data->Layers)[1].Layer, 2);
    EXPECT_TRUE((*data->Layers)[0].Tiles && (*data->Layers)[0].Tiles->empty());
    EXPECT_TRUE(data->Prefabs && data->Prefabs->empty());
    EXPECT_EQ(data->GeneralData, (GeneralMapData{1, std::nullopt}));
}

TEST_F(LevelFileBuildTest, PlacedObjectsKeepTheirLiveEntriesAndAMissingPreviewFailsTheBuild) {
    auto& tree = engine::GameObject::Create("Tree", scene_);
    tree.transform().SetPosition({3, 4, 0});
    auto& props = tree.AddComponent<Game::Gameplay::Common::PrefabProperties>();
    props.AddValueIfDoesntExists("height", "3", Game::Gameplay::Common::PrefabPropertiesKeyValue::ValueTypes::Integer);
    auto& rock = engine::GameObject::Create("Rock", scene_);
    std::vector<MapSaveDataBuilding::PlacedEntry> entries{{"tree-id", engine::Ref<engine::GameObject>(&tree), "Tree preview"},
                                                          {"rock-id", engine::Ref<engine::GameObject>(&rock), "Rock preview"}};

    std::optional<std::vector<PrefabInfo>> prefabs = MapSaveDataBuilding::BuildPrefabs(entries);
    ASSERT_TRUE(prefabs);
    ASSERT_EQ(prefabs->size(), 2u);
    EXPECT_EQ((*prefabs)[0].Guid, "tree-id");
    EXPECT_EQ((*prefabs)[0].WorldPosition, (SerializableVector3{3, 4, 0}));
    ASSERT_TRUE((*prefabs)[0].Properties);
    EXPECT_EQ((*prefabs)[0].Properties->at(0), props.GetKeyValues()[0]);  // the same entry, not a copy
    // The rock has no PrefabProperties component, so its list is absent rather than empty.
    EXPECT_FALSE((*prefabs)[1].Properties);

    engine::LogCapture log;
    // The entries still hold a reference to the destroyed rock. One such entry makes the whole
    // Build return nothing, even though the tree beside it is intact, so no partial map comes
    // back.
    engine::DestroyImmediate(&rock);
    EXPECT_FALSE(MapSaveDataBuilding::Build({}, entries, {}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "spawned preview is null: Rock preview"));
}

}  // namespace
