// Tile maps: cells, bounds, tile kinds, colours and drawing of the visible cells only.

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Grid.h"
#include "engine/render/RuleTile.h"
#include "engine/render/SortingLayer.h"
#include "engine/render/Tile.h"
#include "engine/render/TileBoxMerger.h"
#include "engine/render/Tilemap.h"
#include "engine/render/TilemapRenderer.h"

namespace rendertest {
namespace {

using engine::Vec3Int;
using engine::render::Tilemap;

// Tests build their map with AddMap and read the drawn-cell count through renderer_. The map is
// handed raw tile pointers, so the tiles made here are kept in tiles_ and live as long as the
// fixture.
class TilemapTest : public RenderFixture {
protected:
    // The map and its renderer share one object, which hangs under an object with the Grid.
    // renderer_ is overwritten on each call, so after a second call it would point at the newer
    // map's renderer.
    Tilemap& AddMap() {
        auto& gridObject = engine::GameObject::Create("Grid", scene_);
        gridObject.AddComponent<engine::render::Grid>();
        auto& mapObject = engine::GameObject::Create("Layer", scene_);
        mapObject.transform().SetParent(&gridObject.transform());
        auto& map = mapObject.AddComponent<Tilemap>();
        renderer_ = &mapObject.AddComponent<engine::render::TilemapRenderer>();
        return map;
    }
    engine::render::Tile& MakeTile(Color32 colour) {
        auto tile = std::make_unique<engine::render::Tile>();
        // The pivot of (0.5, 0.5) is the sprite's centre, so a one-unit sprite placed at a cell's
        // centre fills exactly that cell.
        tile->sprite.Reset(MakeSprite(1, 1, {colour}, {0.5f, 0.5f}));
        // The reference is taken before the pointer is moved away. Moving a unique_ptr leaves the
        // tile where it is in memory, so the reference also survives later growth of the vector.
        auto& ref = *tile;
        tiles_.push_back(std::move(tile));
        return ref;
    }
    std::vector<std::unique_ptr<engine::render::TileBase>> tiles_;
    engine::render::TilemapRenderer* renderer_ = nullptr;
};

TEST_F(TilemapTest, SetGetClearAndBounds) {
    auto& map = AddMap();
    auto& grass = MakeTile(kGreen);
    map.SetTile({2, 3, 0}, &grass);
    map.SetTile({-20, -1, 0}, &grass);
    EXPECT_EQ(map.GetTile({2, 3, 0}), &grass);
    EXPECT_TRUE(map.HasTile({-20, -1, 0}));
    EXPECT_EQ(map.GetTile({0, 0, 0}), nullptr);
    EXPECT_EQ(map.GetUsedTilesCount(), 2);
    // The bounds are a corner and a size, with both end cells counted: x runs from -20 to 2, which
    // is 23 cells, and y from -1 to 3, which is 5.
    EXPECT_EQ(map.cellBounds(), (engine::render::BoundsInt{{-20, -1, 0}, {23, 5, 1}}));
    // Clearing a cell leaves the bounds until they are compressed.
    map.SetTile({-20, -1, 0}, nullptr);
    EXPECT_EQ(map.GetUsedTilesCount(), 1);
    EXPECT_EQ(map.size().x, 23);
    map.CompressBounds();
    EXPECT_EQ(map.cellBounds(), (engine::render::BoundsInt{{2, 3, 0}, {1, 1, 1}}));
    EXPECT_EQ(map.UsedCells(), (std::vector<Vec3Int>{{2, 3, 0}}));
    map.ClearAllTiles();
    EXPECT_EQ(map.GetUsedTilesCount(), 0);
    map.CompressBounds();
    // With no cell left, compressing gives a size of zero on each axis, not a box of one cell.
    EXPECT_EQ(map.size(), (Vec3Int{0, 0, 0}));
}

TEST_F(TilemapTest, UsedCellsComeInZThenYThenXOrder) {
    auto& map = AddMap();
    auto& t = MakeTile(kGreen);
    // The cells go in out of order, (5, 1) before (-3, 1), so a list in order of insertion would
    // not pass.
    for (Vec3Int c : {Vec3Int{5, 1, 0}, Vec3Int{-3, 1, 0}, Vec3Int{40, -2, 0}, Vec3Int{0, 0, 1}}) map.SetTile(c, &t);
    // z decides first, so (0, 0, 1) comes last although its y is below 1. Then y puts (40, -2)
    // first in spite of its large x, and x orders the two cells of row 1.
    EXPECT_EQ(map.UsedCells(), (std::vector<Vec3Int>{{40, -2, 0}, {-3, 1, 0}, {5, 1, 0}, {0, 0, 1}}));
}

TEST_F(TilemapTest, CellsSitAtTheTileOffsetAndOnlyVisibleOnesAreDrawn) {
    AddCamera();
    auto& map = AddMap();
    auto& red = MakeTile(kRed);
    map.SetTile({0, 0, 0}, &red);
    map.SetTile({-3, 2, 0}, &red);
    map.SetTile({100, 0, 0}, &red);  // far outside the view
    EXPECT_EQ(map.GetCellCenterWorld({0, 0, 0}), (Vec3{0.5f, 0.5f, 0}));
    // The conversion rounds down, not towards zero: -2.5 belongs to cell -3, where truncation
    // would give -2. In y, 2.9 is still cell 2.
    EXPECT_EQ(map.WorldToCell({-2.5f, 2.9f, 0}), (Vec3Int{-3, 2, 0}));
    auto img = Frame();
    // Cell (x, y) appears at pixel column 8 + x and row 3 - y, since image rows count downwards
    // while world y goes up. Cell (-3, 2) is therefore at column 5, row 1.
    EXPECT_EQ(img.At(8, 3), kRed);  // cell (0, 0) covers world (0..1, 0..1)
    EXPECT_EQ(img.At(5, 1), kRed);  // cell (-3, 2)
    // This pixel is cell (-1, 0) and the next is cell (0, -1). Both are empty neighbours of the
    // red cell, so a tile shifted by half a cell or drawn too large would show up here.
    EXPECT_EQ(img.At(7, 3), kBlack);
    EXPECT_EQ(img.At(8, 4), kBlack);
    // Three cells are set but two are counted, because the one at x = 100 is skipped before
    // drawing.
    EXPECT_EQ(renderer_->lastDrawnCells(), 2);
}

TEST_F(TilemapTest, ColoursOfMapAndUnlockedCells) {
    AddCamera();
    auto& map = AddMap();
    auto& white = MakeTile(kWhite);
    map.SetTile({0, 0, 0}, &white);
    map.SetTile({1, 0, 0}, &white);
    map.SetColor({0, 0, 0}, Color::Red());  // locked by default: ignored
    EXPECT_EQ(map.GetColor({0, 0, 0}), Color::White());
    // The lock is lifted for this one cell. Cell (1, 0) keeps its flag and still takes the map's
    // colour below, so the lock covers the cell's own colour and not the map's tint.
    map.RemoveTileFlags({0, 0, 0}, engine::render::LockColor);
    map.SetColor({0, 0, 0}, Color(1, 1, 1, 0));
    // Without a cell argument the colour belongs to the whole map and is multiplied with each
    // cell's result: white times blue gives blue, while the cell with alpha 0 stays invisible.
    map.SetColor(Color::Blue());
    auto img = Frame();
    EXPECT_EQ(img.At(8, 3), kBlack);  // transparent cell
    EXPECT_EQ(img.At(9, 3), kBlue);   // map colour tints the rest
}

TEST_F(TilemapTest, AnimatedTileRunsItsFramesInStep) {
    AddCamera();
    auto& map = AddMap();
    engine::render::AnimatedTile water;
    water.animatedSprites = {engine::Ref<engine::render::Sprite>(MakeSprite(1, 1, {kRed}, {0.5f, 0.5f})),
                             engine::Ref<engine::render::Sprite>(MakeSprite(1, 1, {kBlue}, {0.5f, 0.5f}))};
    // An equal minimum and maximum leave no spread in the speed, so both cells must change frame
    // together.
    water.minSpeed = water.maxSpeed = 10;  // a frame each 0.1 s
    map.SetTile({0, 0, 0}, &water);
    map.SetTile({3, 0, 0}, &water);
    auto img = Frame();  // t = 0.02
    EXPECT_EQ(img.At(8, 3), kRed);
    EXPECT_EQ(img.At(11, 3), kRed);
    // Each step is 0.02 s, and Frame advances one step as well: 0.02 + 4 * 0.02 + 0.02 = 0.12,
    // which lies in the second frame's span from 0.1 to 0.2.
    Step(4);
    img = Frame();  // t = 0.12
    EXPECT_EQ(img.At(8, 3), kBlue);
    EXPECT_EQ(img.At(11, 3), kBlue);
}

// Nothing is drawn here, so no camera is needed. The chosen sprite is read back from the map after
// each change of a neighbour.
TEST_F(TilemapTest, RuleTilePicksSpritesByNeighboursAndRefreshesThem) {
    auto& map = AddMap();
    auto* lone = MakeSprite(1, 1, {kWhite});
    auto* leftEnd = MakeSprite(1, 1, {kRed});
    auto* middle = MakeSprite(1, 1, {kGreen});
    using N = engine::render::RuleTile::Neighbor;
    engine::render::RuleTile ground;
    ground.defaultSprite.Reset(lone);
    // In a rule the fourth entry is the left neighbour and the fifth the right one; the leading
    // three accept anything here. This rule wants the same tile on both sides, the next one wants
    // it on the right only.
    ground.rules.push_back({{N::Any, N::Any, N::Any, N::This, N::This}, engine::Ref<engine::render::Sprite>(middle)});
    ground.rules.push_back({{N::Any, N::Any, N::Any, N::NotThis, N::This}, engine::Ref<engine::render::Sprite>(leftEnd)});
    map.SetTile({0, 0, 0}, &ground);
    // A single cell has no ground on its right, which both rules demand, so the default sprite is
    // used.
    EXPECT_EQ(map.GetSprite({0, 0, 0}), lone);
    map.SetTile({1, 0, 0}, &ground);
    EXPECT_EQ(map.GetSprite({0, 0, 0}), leftEnd);  // refreshed by its new neighbour
    map.SetTile({2, 0, 0}, &ground);
    EXPECT_EQ(map.GetSprite({1, 0, 0}), middle);
    map.SetTile({2, 0, 0}, nullptr);
    // Cell 1 now has ground on its left and nothing on its right, so neither rule fits.
    EXPECT_NE(map.GetSprite({1, 0, 0}), middle);  // refreshed when the neighbour went
}

TEST_F(TilemapTest, InstantiateCopiesCellsAndRendererSettings) {
    auto& map = AddMap();
    auto& grass = MakeTile(kGreen);
    map.SetTile({4, -2, 0}, &grass);
    map.SetColor(Color::Red());
    renderer_->SetSortingLayerName("Foreground");
    renderer_->SetSortingOrder(7);
    // The layer object is copied, not the Grid object above it, so the copy is reached through its
    // own components.
    auto& copy = engine::Instantiate(map.gameObject());
    auto* copiedMap = copy.GetComponent<Tilemap>();
    ASSERT_NE(copiedMap, nullptr);
    // The cells are copied but the tile is shared: both maps point at the same grass object.
    EXPECT_EQ(copiedMap->GetTile({4, -2, 0}), &grass);
    EXPECT_EQ(copiedMap->GetUsedTilesCount(), 1);
    EXPECT_EQ(copiedMap->color(), Color::Red());
    auto* copiedRenderer = copy.GetComponent<engine::render::TilemapRenderer>();
    ASSERT_NE(copiedRenderer, nullptr);
    EXPECT_EQ(copiedRenderer->sortingLayerName(), "Foreground");
    EXPECT_EQ(copiedRenderer->sortingLayerID(), engine::render::SortingLayer::kForeground);
    EXPECT_EQ(copiedRenderer->sortingOrder(), 7);
    // The original keeps its cell.
    EXPECT_EQ(map.GetTile({4, -2, 0}), &grass);
}

TEST(TileBoxMergerTest, MergesFilledCellsIntoFewExactBoxes) {
    using engine::RectInt;
    using engine::Vec2Int;
    struct Case {
        const char* name;
        std::vector<Vec2Int> cells;
        size_t boxes;
    };
    // The floor is one row of 200 cells, the block has 4 * 5 = 20 cells and reaches into negative
    // y, the L has 4 + 3 = 7, and the last row has 4 cells with x = 2 left out.
    std::vector<Vec2Int> floor, block, ell, holes;
    for (int x = 0; x < 200; ++x) floor.push_back({x, 0});
    for (int y = -2; y < 3; ++y)
        for (int x = 5; x < 9; ++x) block.push_back({x, y});
    for (int x = 0; x < 4; ++x) ell.push_back({x, 0});
    for (int y = 1; y < 4; ++y) ell.push_back({0, y});
    for (int x = 0; x < 5; ++x)
        if (x != 2) holes.push_back({x, 0});
    const Case cases[] = {{"empty", {}, 0}, {"one cell", {{3, 4}}, 1}, {"long floor", floor, 1}, {"solid block", block, 1},
                          {"L shape", ell, 2}, {"row with a gap", holes, 2}};
    for (const auto& c : cases) {
        auto boxes = engine::render::TileBoxMerger::Merge(c.cells);
        EXPECT_EQ(boxes.size(), c.boxes) << c.name;
        // Exact cover: every cell in exactly one box and every box cell filled.
        int area = 0;
        // The area alone would not prove a cover, as an overlap could hide a gap. Together with
        // one hit for each cell it does: the L must give 7, split over two boxes.
        for (auto& b : boxes) area += b.width * b.height;
        EXPECT_EQ(area, static_cast<int>(c.cells.size())) << c.name;
        for (auto cell : c.cells) {
            int hits = 0;
            for (auto& b : boxes)
                if (cell.x >= b.x && cell.x < b.x + b.width && cell.y >= b.y && cell.y < b.y + b.height) ++hits;
            EXPECT_EQ(hits, 1) << c.name;
        }
    }
}

}  // namespace
}  // namespace rendertest
