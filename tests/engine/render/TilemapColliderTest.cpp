// The tile map collider: merged boxes that physics queries hit, rebuilt when cells change.

#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Tile.h"
#include "engine/render/TilemapCollider2D.h"

namespace rendertest {
namespace {

using engine::Vec2;
using engine::render::TileColliderType;

class TilemapColliderTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::physics::Install(engine::Engine::Get());
    }
};

TEST_F(TilemapColliderTest, FilledCellsBecomeFewBoxesThatQueriesHit) {
    engine::render::Tile solid, decoration;
    decoration.colliderType = TileColliderType::None;
    auto& go = engine::GameObject::Create("Ground", scene_);
    auto& map = go.AddComponent<engine::render::Tilemap>();
    for (int x = -10; x < 10; ++x) map.SetTile({x, -1, 0}, &solid);
    map.SetTile({3, 0, 0}, &decoration);  // no collider: a ray passes through it
    auto& collider = go.AddComponent<engine::render::TilemapCollider2D>();

    auto hit = engine::Physics2D::Raycast({3.5f, 5}, {0, -1});
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider, &collider);
    EXPECT_NEAR(hit.point.y, 0, 1e-4f);
    EXPECT_EQ(collider.boxCount(), 1u);

    // A wall appears when cells are painted, and goes when they are cleared.
    for (int y = 0; y < 4; ++y) map.SetTile({-2, y, 0}, &solid);
    hit = engine::Physics2D::Raycast({-6, 2}, {1, 0});
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.point.x, -2, 1e-4f);
    EXPECT_EQ(collider.boxCount(), 2u);
    for (int y = 0; y < 4; ++y) map.SetTile({-2, y, 0}, nullptr);
    EXPECT_FALSE(engine::Physics2D::Raycast({-6, 2}, {1, 0}, 20));
}

}  // namespace
}  // namespace rendertest
