// The fixed platform pieces: one-way floors and scaffolds built from their keys, the ladder, the
// trampoline, the wind box and the conveyor belt.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "PlatformsFixture.h"
#include "editor/MapEditorController.h"
#include "engine/render/ParticleSystem.h"
#include "level_objects/platforms/ConveyorBelt.h"
#include "level_objects/platforms/DynamicLadderSize.h"
#include "level_objects/platforms/OneWayPlatform.h"
#include "level_objects/platforms/OneWayPlatformConstruction.h"
#include "level_objects/platforms/Trampoline.h"
#include "level_objects/platforms/WindZone.h"

namespace platformstest {
namespace {

using Game::Gameplay::Common::ConveyorBelt;
using Game::Gameplay::LevelMovement::DynamicLadderSize;
using Game::Gameplay::LevelMovement::OneWayPlatform;
using Game::Gameplay::LevelMovement::OneWayPlatformConstruction;
using Strings = std::vector<std::string>;

class PlatformPiecesTest : public PlatformsFixture {
protected:
    void TearDown() override {
        // The flag is static and outlives the test. Clearing it here covers tests that fail
        // halfway too; left on, it would put later tests into editor mode.
        MapEditor::MapEditorController::IsActive = false;
        PlatformsFixture::TearDown();
    }
    // A floor with one placeholder child and two skins: (L, M0, M1, R) and (l, m, r).
    OneWayPlatform& Floor(const std::map<std::string, std::string>& keys) {
        // The starting width of 3 shows up again in the case with width 0, where the collider must
        // be left as it is. The height of 0.4 must survive in each case.
        auto& box = Box("floor", {0, 0}, {3, 0.4f}, kOneWay);
        auto& g = box.gameObject();
        g.SetActive(false);
        // The child exists before the floor wakes, so the tests can see whether building replaces
        // it or leaves it.
        CreatePlaceholder(g.transform());
        Bag(g, keys);
        auto& floor = g.AddComponent<OneWayPlatform>();
        // The names are case-sensitive: "L" and "l" are different sprites, which lets a tile's
        // name alone tell which skin it came from. The second skin has a single middle tile, the
        // first has two.
        enginetest::SetFields(floor, R"({"_prefabProperties": "#bag", "_boxCollider": "#box", "_skins": [
            {"LeftTile": "#L", "RightTile": "#R", "MiddleTiles": ["#M0", "#M1"]},
            {"LeftTile": "#l", "RightTile": "#r", "MiddleTiles": ["#m"]}]})",
                              {{"bag", g.GetComponent<PrefabProperties>()}, {"box", &box}, {"L", NamedSprite("L")},
                               {"R", NamedSprite("R")}, {"M0", NamedSprite("M0")}, {"M1", NamedSprite("M1")},
                               {"l", NamedSprite("l")}, {"r", NamedSprite("r")}, {"m", NamedSprite("m")}});
        g.SetActive(true);
        return floor;
    }
    // Attaches a child with a visible sprite named "look", so an untouched floor reads as
    // "look@0,0" in the tile list.
    void CreatePlaceholder(engine::Transform& parent) {
        auto& look = engine::GameObject::Create("look", scene_);
        look.transform().SetParent(&parent, false);
        look.AddComponent<engine::render::SpriteRenderer>().SetSprite(NamedSprite("look"));
    }
};

TEST_F(PlatformPiecesTest, OneWayFloorsBuildTheirWidthOfTiles) {
    // Tiles are written as sprite@x,y. An empty list means there are too many to spell out and
    // only their number is checked; a null warning means that nothing at all may be logged.
    struct Case {
        const char* width;
        const char* skin;
        Strings tiles;
        float colliderWidth;
        const char* warning;
    };
    // Tiles are one unit wide and centred on the floor, so tile i of w stands at i - (w - 1) / 2:
    // width 5 runs from -2 to 2, width 2 from -0.5 to 0.5. Middle tiles go by their index modulo
    // the number of middles, so index 1 is M1, 2 is M0 and 3 is M1 again. A width of 1 uses the
    // left tile alone.
    const Case cases[] = {
        {"0", "0", {"look@0,0"}, 3, nullptr},  // the template's look stays
        {"1", "0", {"L@0,0"}, 1, nullptr},
        {"5", "0", {"L@-2,0", "M1@-1,0", "M0@0,0", "M1@1,0", "R@2,0"}, 5, nullptr},
        {"3", "1", {"l@-1,0", "m@0,0", "r@1,0"}, 3, nullptr},
        {"2", "7", {"L@-0.5,0", "R@0.5,0"}, 2, "key \"skin_index\" chooses 7 of 2 options: using 0"},
        {"9000", "0", {}, 512, "key \"platform_width\" is 9000, above its limit: cut to 512"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        // The capture starts before the floor exists, so warnings given while it wakes or builds
        // are caught as well.
        engine::LogCapture log;
        OneWayPlatform& floor = Floor({{"platform_width", c.width}, {"skin_index", c.skin}});
        Step();  // Start builds; the old children go at the end of the frame
        Step();
        if (!c.tiles.empty()) {
            EXPECT_EQ(Tiles(floor.transform()), c.tiles);
        } else {
            // Exactly 512 also shows that the placeholder is gone; with it there would be 513.
            EXPECT_EQ(floor.transform().childCount(), 512);
        }
        EXPECT_FLOAT_EQ(floor.gameObject().GetComponent<engine::BoxCollider2D>()->size().x, c.colliderWidth);
        EXPECT_FLOAT_EQ(floor.gameObject().GetComponent<engine::BoxCollider2D>()->size().y, 0.4f) << "the height stays";
        if (c.warning) {
            EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, c.warning));
        } else {
            EXPECT_TRUE(log.Entries().empty());
        }
        // Leaves out width 0, whose only child is still the placeholder and has another name.
        if (c.tiles.size() > 1) {
            EXPECT_EQ(floor.transform().GetChild(0)->gameObject().name(), "T_0");
        }
        engine::DestroyImmediate(&floor.gameObject());
    }
}

TEST_F(PlatformPiecesTest, InTheEditorAFloorRebuildsOnAChangedKeyOnly) {
    OneWayPlatform& floor = Floor({{"platform_width", "2"}, {"skin_index", "0"}});
    Step(2);
    // Switched on only after the first build, so what follows tests the rebuild and not the first
    // construction.
    MapEditor::MapEditorController::IsActive = true;
    // Kept to compare identity: a rebuild makes new children, so the same first child means that
    // none took place even though the tiles would look alike.
    engine::Transform* first = floor.transform().GetChild(0);
    Step(2);
    EXPECT_EQ(floor.transform().GetChild(0), first) << "nothing changed: no rebuild";
    // The value is changed straight in the bag without telling the floor, so the floor has to
    // notice the difference by itself.
    floor.gameObject().GetComponent<PrefabProperties>()->GetEntry("skin_index")->Value = "1";
    Step(2);
    EXPECT_EQ(Tiles(floor.transform()), (Strings{"l@-0.5,0", "r@0.5,0"}));
}

class ScaffoldTest : public PlatformsFixture {
protected:
    // The arguments are width, number of floors, floor height and the row of the first floor, kept
    // as text because that is how the bag stores them.
    OneWayPlatformConstruction& Scaffold(const char* w, const char* f, const char* h, const char* s) {
        auto& g = Object("scaffold", {0, 0});
        g.SetActive(false);
        std::map<std::string, engine::Object*> refs;
        // The order matters: Part finds these parents by child index, so back is 0, walk is 1 and
        // front is 2.
        for (const char* part : {"back", "walk", "front"}) {
            auto& p = engine::GameObject::Create(part, scene_);
            p.transform().SetParent(&g.transform(), false);
            refs[part] = &p.transform();
        }
        refs["bag"] = &Bag(g, {{"construction_width", w}, {"floors", f}, {"floor_height", h}, {"first_floor_start_y", s}});
        std::string skin;
        // Every skin field gets a sprite of its own name, so an expected row can be read as a list
        // of skin fields. A field added to the skin needs its name here as well.
        for (const char* name : {"PlatformLeft", "PlatformMiddle", "PlatformRight", "ColumnForeground", "ColumnTopEndForeground",
                                 "ColumnPlatformConnection", "ColumnBackground", "ColumnTopEndBackground",
                                 "ColumnHandRailTopRight", "ColumnHandRailTopLeft", "ColumnHandRailRight",
                                 "ColumnHandRailLeft", "HandRail"}) {
            refs[name] = NamedSprite(name);
            skin += std::string(skin.empty() ? "" : ", ") + "\"" + name + "\": \"#" + name + "\"";
        }
        auto& c = g.AddComponent<OneWayPlatformConstruction>();
        enginetest::SetFields(c, R"({"_prefabProperties": "#bag", "_backgroundTransform": "#back",
            "_walkableTransform": "#walk", "_foregroundTransform": "#front", "_skin": {)" + skin + "}}",
                              refs);
        g.SetActive(true);
        // One frame is enough here, as the parents start empty and there are no old children to
        // wait for.
        Step();
        return c;
    }
    static engine::Transform& Part(OneWayPlatformConstruction& c, int index) { return *c.transform().GetChild(index); }
    // The tiles of a parent on one row, by sprite name.
    static Strings Row(engine::Transform& parent, float y) {
        Strings out;
        // The row is compared as text after the comma, so it must be formatted by Number just as
        // the tile list does it. The names keep the order of that list, which the expected rows
        // below rely on.
        for (const std::string& t : Tiles(parent))
            if (t.substr(t.find(',') + 1) == Number(y)) out.push_back(t.substr(0, t.find('@')));
        return out;
    }
};

TEST_F(ScaffoldTest, BelowTheSmallestSizesNothingIsBuilt) {
    // Each set lowers one key only: width 2, no floors, floor height 1, first floor on row 0. The
    // next test builds with floor height 2 and first floor 1, so those two are the smallest that
    // work.
    for (auto keys : {std::array{"2", "1", "4", "4"}, std::array{"5", "0", "4", "4"}, std::array{"5", "1", "1", "4"},
                      std::array{"5", "1", "4", "0"}}) {
        auto& c = Scaffold(keys[0], keys[1], keys[2], keys[3]);
        // All three parents are checked, so a scaffold that stops halfway, with columns but no
        // floor, fails too.
        for (int i = 0; i < 3; ++i) EXPECT_EQ(Part(c, i).childCount(), 0) << keys[0] << keys[1] << keys[2] << keys[3];
        engine::DestroyImmediate(&c.gameObject());
    }
}

TEST_F(ScaffoldTest, TwoFloorsTwoRowsApartHaveRailsAboveEachAndRailTopsOnTheColumns) {
    // Two floors, two rows apart and starting on row 1, lie on rows 1 and 3. The columns end on
    // row 1 + 2 * 2 - 1 = 4.
    auto& c = Scaffold("5", "2", "2", "1");
    engine::Transform& walk = Part(c, 1);
    engine::Transform& front = Part(c, 2);
    EXPECT_EQ(Row(walk, 1), (Strings{"PlatformLeft", "PlatformMiddle", "PlatformMiddle", "PlatformMiddle", "PlatformRight"}));
    EXPECT_EQ(Row(walk, 3).size(), 5u);
    EXPECT_TRUE(Row(walk, 2).empty());
    // One one-way collider per floor.
    int colliders = 0;
    // Colliders are children of the same parent as the floor tiles, so they are picked out by
    // name. They come in floor order, which the position check at the end of the loop depends on.
    for (engine::Transform* child : walk.children()) {
        if (child->gameObject().name() != "Collider") continue;
        ++colliders;
        auto* box = child->gameObject().GetComponent<engine::BoxCollider2D>();
        EXPECT_EQ(child->gameObject().layer(), engine::PhysicsLayers::NameToLayer("OneWay"));
        EXPECT_TRUE(box->usedByEffector());
        EXPECT_FLOAT_EQ(box->size().x, 5);
        EXPECT_FLOAT_EQ(box->size().y, 0.4353094f);
        // Offset plus half the height is 0.2823453 + 0.2176547 = 0.5, so the walking surface is
        // flush with the top edge of the one-unit tile.
        EXPECT_FLOAT_EQ(box->offset().y, 0.2823453f);
        EXPECT_FLOAT_EQ(child->localPosition().y, colliders == 1 ? 1 : 3);
    }
    EXPECT_EQ(colliders, 2);
    // Rails stand one row above their floor: row 2 for the floor on 1, row 4 for the floor on 3.
    // Two rails fill the gap between the columns, and each column carries a joint instead of its
    // plain piece.
    EXPECT_EQ(Row(front, 2), (Strings{"HandRail", "HandRail", "ColumnHandRailLeft", "ColumnHandRailRight"}));
    // Row 4 is the rail row of the upper floor and the end of the columns at once, so the joints
    // are the Top kind. The background columns carry no rails and get their ordinary end piece on
    // this row.
    EXPECT_EQ(Row(front, 4), (Strings{"HandRail", "HandRail", "ColumnHandRailTopLeft", "ColumnHandRailTopRight"}));
    // Where a column passes a floor it shows the connection piece; on row 0, below the first
    // floor, it is plain.
    EXPECT_EQ(Row(front, 1), (Strings{"ColumnPlatformConnection", "ColumnPlatformConnection"}));
    EXPECT_EQ(Row(front, 0), (Strings{"ColumnForeground", "ColumnForeground"}));
    EXPECT_EQ(Row(Part(c, 0), 4), (Strings{"ColumnTopEndBackground", "ColumnTopEndBackground"}));
    const Strings all = Tiles(front);
    // Left and Right name the side on which the rail meets the joint, not the column: the Left
    // joint is on the right column at 1.5, with the rail at 0.5 to its left.
    for (const char* rail : {"HandRail@-0.5,2", "HandRail@0.5,2", "ColumnHandRailLeft@1.5,2", "ColumnHandRailRight@-1.5,2"})
        EXPECT_NE(std::find(all.begin(), all.end(), rail), all.end()) << rail;
    EXPECT_EQ(walk.GetChild(0)->gameObject().name(), "T_(-2.0, 1.0)");
}

TEST_F(ScaffoldTest, TheDeclaredShapeHasItsFloorOnRowFourAndColumnsUpToRowSeven) {
    // One floor on row 4 with a height of 4 ends the columns on row 4 + 1 * 4 - 1 = 7.
    auto& c = Scaffold("5", "1", "4", "4");
    engine::Transform& front = Part(c, 2);
    EXPECT_EQ(Row(Part(c, 1), 4).size(), 5u);
    // Row 0 lies one whole floor height below the floor on row 4 and gets the connection piece
    // too, although no floor is there.
    EXPECT_EQ(Row(front, 0), (Strings{"ColumnPlatformConnection", "ColumnPlatformConnection"}));
    EXPECT_EQ(Row(front, 4), (Strings{"ColumnPlatformConnection", "ColumnPlatformConnection"}));
    // The rails are on row 5 here, apart from the end of the columns, so the ends are the plain
    // kind and not the ones with rail joints.
    EXPECT_EQ(Row(front, 7), (Strings{"ColumnTopEndForeground", "ColumnTopEndForeground"}));
    EXPECT_TRUE(Row(front, 8).empty());
    EXPECT_EQ(Row(front, 5).size(), 4u) << "two rails and the rail joints of both columns";
}

TEST_F(PlatformPiecesTest, ALadderIsHeightTallAndFollowsItsKeyEveryFrame) {
    auto& box = Box("ladder", {0, 0}, {1, 1}, kGround, true);
    auto& g = box.gameObject();
    auto& sprite = engine::GameObject::Create("picture", scene_);
    sprite.transform().SetParent(&g.transform(), false);
    // The x of 0.25 and z of 2 are there to be kept: the ladder may move its picture along y only.
    sprite.transform().SetLocalPosition({0.25f, 0, 2});
    auto& renderer = sprite.AddComponent<engine::render::SpriteRenderer>();
    // The size of a sprite renderer takes effect only in a sliced or tiled mode; in simple mode
    // the picture would not grow with the ladder.
    renderer.SetDrawMode(engine::render::SpriteDrawMode::Tiled);
    auto& bag = Bag(g, {});
    auto& ladder = g.AddComponent<DynamicLadderSize>();
    enginetest::SetFields(ladder, R"({"_prefabProperties": "#bag", "_collider": "#box", "_spriteRenderer": "#sprite"})",
                          {{"bag", &bag}, {"box", &box}, {"sprite", &renderer}});
    Step();
    EXPECT_EQ(box.size(), (Vec2{1, 16})) << "no key: 16";
    // The offset is (16 - 1) / 2 = 7.5, so the box runs from -0.5 to 15.5: its foot stays on the
    // lower edge of the ladder's own cell and all growth goes upwards.
    EXPECT_FLOAT_EQ(box.offset().y, 7.5f);
    EXPECT_EQ(renderer.size(), (Vec2{1, 16}));
    EXPECT_EQ(sprite.transform().localPosition(), (Vec3{0.25f, 7.5f, 2}));

    // The key is added while the ladder is already running. One frame must be enough for collider,
    // size and picture to follow: (4 - 1) / 2 gives the new y of 1.5.
    bag.AddValueIfDoesntExists("height", "4", KeyValue::ValueTypes::Float);
    Step();
    EXPECT_FLOAT_EQ(box.size().y, 4);
    EXPECT_FLOAT_EQ(renderer.size().y, 4);
    EXPECT_FLOAT_EQ(sprite.transform().localPosition().y, 1.5f);
}

TEST_F(PlatformPiecesTest, ATrampolineReadsItsKeysOnEachUse) {
    auto& g = Object("trampoline", {0, 0});
    auto& bag = Bag(g, {});
    auto& trampoline = g.AddComponent<Game::Gameplay::Trampoline>();
    enginetest::SetFields(trampoline, R"({"_prefabProperties": "#bag"})", {{"bag", &bag}});
    // Used through the interface, as a caller that knows only ITrampoline would. No frame is
    // stepped in this test, so the new values can only come from reading the bag at the call.
    Game::Gameplay::ITrampoline& bounce = trampoline;
    EXPECT_EQ(bounce.Height(), 0);
    EXPECT_EQ(bounce.BonusHeight(), 0);
    bounce.Animate();  // no animator, no sound: nothing to play
    bag.AddValueIfDoesntExists("height", "7.5", KeyValue::ValueTypes::Float);
    bag.AddValueIfDoesntExists("bonus_height", "2", KeyValue::ValueTypes::Float);
    EXPECT_EQ(bounce.Height(), 7.5f);
    EXPECT_EQ(bounce.BonusHeight(), 2);
}

TEST_F(PlatformPiecesTest, AWindBoxStandsOnItsCellAndItsParticlesRiseThroughIt) {
    auto& box = Box("wind", {3, 2}, {1, 1}, kGround, true);
    auto& g = box.gameObject();
    // Kept inactive until the particle system has its speed and shape, so the wind reads finished
    // settings when it wakes.
    g.SetActive(false);
    auto& particles = g.AddComponent<engine::render::ParticleSystem>();
    particles.startSpeed = {1, 1};
    particles.shapeType = engine::render::ParticleShapeType::Box;
    particles.shapeScale = {1, 0.1f, 1};
    auto& bag = Bag(g, {{"width", "4"}, {"height", "6"}});
    auto& wind = g.AddComponent<Game::Gameplay::Common::WindZone>();
    enginetest::SetFields(wind, R"({"_prefabProperties": "#bag", "_boxCollider": "#box", "_particleSystem": "#ps"})",
                          {{"bag", &bag}, {"box", &box}, {"ps", &particles}});
    g.SetActive(true);
    Step();
    // The bounds count from the object's own y: 2 and 2 + 6 = 8. The collider is half a unit
    // lower, because its offset of (6 - 1) / 2 = 2.5 makes it span 1.5 to 7.5, starting at the
    // lower edge of the cell.
    EXPECT_EQ(wind.LowestY, 2);
    EXPECT_EQ(wind.HighestY, 8);
    EXPECT_EQ(box.size(), (Vec2{4, 6}));
    EXPECT_EQ(box.offset(), (Vec2{0, 2.5f}));
    // The x scale is half the width of 4, while y and z stay as they were set above.
    EXPECT_EQ(particles.shapeScale, (Vec3{2, 0.1f, 1}));
    // At a speed of 1 a particle that lives 6 s rises 6 units, the height of the box. Minimum and
    // maximum are equal, so none stops short.
    EXPECT_EQ(particles.startLifetime.min, 6);
    EXPECT_EQ(particles.startLifetime.max, 6);
    EXPECT_TRUE(particles.IsPlaying());
    float highest = 0;
    // One frame of 0.02 s at speed 1 lifts a new particle by only 0.02, so one this high must have
    // been simulated ahead.
    for (const auto& p : particles.particles()) highest = std::max(highest, p.position.y);
    EXPECT_GT(highest, 4) << "warmed up: the air is full from the start";
}

class BeltTest : public PlatformsFixture {
protected:
    // The box starts with its top on y 0 and a width of 1; the width that counts comes from the
    // keys. Three named frames are enough to see the animation step and wrap round.
    ConveyorBelt& Belt(const std::map<std::string, std::string>& keys, Vec2 at = {0, -0.25f}) {
        auto& box = Box("belt", at, {1, 0.5f}, kGround);
        auto& g = box.gameObject();
        g.SetActive(false);
        auto& bag = Bag(g, keys);
        auto& belt = g.AddComponent<ConveyorBelt>();
        enginetest::SetFields(belt, R"({"_boxCollider2D": "#box", "_prefabProperties": "#bag",
            "_passengersMask": [8], "_beltLoopFrames": ["#f0", "#f1", "#f2"]})",
                              {{"box", &box}, {"bag", &bag}, {"f0", NamedSprite("f0")}, {"f1", NamedSprite("f1")},
                               {"f2", NamedSprite("f2")}});
        g.SetActive(true);
        return belt;
    }
    // A rider standing on the belt's top (y 0) at x.
    CharacterController2d& Rider(float x) { return Body({x, 0.5f}); }
};

TEST_F(BeltTest, TheBeltCarriesRidersBySpeedAndDirection) {
    struct Case {
        const char* speed;
        const char* right;
        float dx;  // per 0.02 s frame
    };
    // The move per frame is speed times 0.02, turned round when move_right is false: 2 to the left
    // gives -0.04. A negative speed turns it round as well, and 0 must leave the rider in place.
    for (const Case& c : {Case{"1", "true", 0.02f}, Case{"-1", "true", -0.02f}, Case{"2", "false", -0.04f}, Case{"0", "true", 0}}) {
        SCOPED_TRACE(std::string(c.speed) + " " + c.right);
        auto& belt = Belt({{"width", "6"}, {"speed", c.speed}, {"move_right", c.right}});
        auto& rider = Rider(0);
        // One frame for the belt to start and the rider to settle, so the distance is measured
        // from there and does not depend on whether the first frame already carries.
        Step();
        const float x0 = Position(rider).x;
        Step(5);
        EXPECT_NEAR(Position(rider).x - x0, 5 * c.dx, 1e-4f);
        EXPECT_NEAR(Position(rider).y, 0.5f, 1e-4f) << "pressed onto the belt, not into it";
        EXPECT_TRUE(rider.State.Below);
        Remove({&belt, &rider});
    }
}

TEST_F(BeltTest, ItCarriesARiderDroppingThroughOneWayFloors) {
    auto& belt = Belt({{"width", "4"}, {"speed", "3"}, {"move_right", "true"}});
    auto& rider = Rider(1);
    Step();
    // A moving platform leaves such a rider behind, but a belt goes on carrying it. Five frames at
    // 3 a second make 0.3.
    rider.IgnoreOneWayCollision(10);
    const float x0 = Position(rider).x;
    Step(5);
    EXPECT_NEAR(Position(rider).x - x0, 5 * 0.06f, 1e-4f);
    EXPECT_EQ(belt.Passengers().size(), 1u);
}

TEST_F(BeltTest, FramesStepWithTheBeltEvenWhenItsSpeedIsNegative) {
    auto& belt = Belt({{"width", "3"}, {"speed", "-1"}, {"move_right", "true"}});
    Step();  // Start, and the first step
    Strings seen;
    for (int i = 0; i < 4; ++i) {
        // The index is noted before each step, so the first value is the one left by the frame
        // above. After 2 it wraps to 0, as there are three frames.
        seen.push_back(std::to_string(belt.FrameIndex()));
        Step();
    }
    EXPECT_EQ(seen, (Strings{"1", "2", "0", "1"})) << "a negative timer steps every frame";
    const Strings tiles = Tiles(belt.transform());
    // One tile for each unit of width.
    EXPECT_EQ(tiles.size(), 3u);
    EXPECT_EQ(belt.transform().GetChild(0)->gameObject().name(), "Belt");
}

TEST_F(BeltTest, ABeltOfNoWidthCastsOneRayFromItsCorner) {
    // Width 0 once cast at 0 / 0: no number at all. Now one ray from the left corner carries a
    // rider standing over it.
    auto& belt = Belt({{"speed", "1"}, {"move_right", "true"}}, {0, -0.01f});
    auto& rider = Rider(0);
    // Two frames: the belt has to start first, and the rider must then be found and moved.
    Step();
    Step();
    EXPECT_EQ(belt.Passengers().size(), 1u);
    // A ray origin that is not a number could spread into the rider's x. This check tells that
    // failure from a rider who simply was not carried, which the next one catches.
    EXPECT_TRUE(std::isfinite(Position(rider).x));
    EXPECT_GT(Position(rider).x, 0);
}

}  // namespace
}  // namespace platformstest
