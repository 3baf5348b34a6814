// The debug view draws every collider in world space, coloured by trigger, static, kinematic and
// dynamic, and only when debug shapes are on.

#include <set>

#include "PhysicsFixture.h"
#include "engine/physics/EdgeCollider2D.h"
#include "engine/physics/IDebugDraw.h"

namespace physicstest {
namespace {

using engine::Color;

// Captures what the physics debug view emits and checks it twice, first by calling DrawColliders
// directly and then by stepping the engine. RecordingDraw implements the draw interface by
// appending one tagged record per call, copying polygon points out of the span so they can be read
// after the call returns. The test builds six colliders and tells the records apart by kind. The
// stepping half registers a recorder globally, so that pointer has to be cleared before the local
// recorder goes out of scope.
struct RecordingDraw : engine::IDebugDraw {
    struct Shape {
        char kind;
        Color color;
        std::vector<Vec2> points;
        float radius = 0;
    };
    std::vector<Shape> shapes;
    void DrawPolygon(std::span<const Vec2> p, Color c) override { shapes.push_back({'p', c, {p.begin(), p.end()}}); }
    void DrawCircle(Vec2 center, float r, Color c) override { shapes.push_back({'c', c, {center}, r}); }
    void DrawSegment(Vec2 a, Vec2 b, Color c) override { shapes.push_back({'s', c, {a, b}}); }
};

class DebugViewTest : public PhysicsFixture {};

TEST_F(DebugViewTest, CollidersAreDrawnInFourColours) {
    Box("static", {10, 0});
    Box("trigger", {20, 0}, {1, 1}, 0, true);
    Box("kinematic", {30, 0}).gameObject().AddComponent<engine::Rigidbody2D>().SetBodyType(engine::RigidbodyType2D::Kinematic);
    // The body keeps its default type here, which supplies the fourth colour.
    Box("dynamic", {40, 0}).gameObject().AddComponent<engine::Rigidbody2D>();
    auto& circle = Object("circle", {50, 0}).AddComponent<engine::CircleCollider2D>();
    circle.SetRadius(2);
    Object("edge", {60, 0}).AddComponent<engine::EdgeCollider2D>();

    RecordingDraw draw;
    engine::Physics2D::DrawColliders(draw);
    ASSERT_EQ(draw.shapes.size(), 6u);
    // Alpha is left out of the key, so two kinds that differ only in transparency would count as
    // one colour.
    std::set<std::tuple<float, float, float>> colours;
    for (auto& s : draw.shapes)
        if (s.kind == 'p') colours.insert({s.color.r, s.color.g, s.color.b});
    EXPECT_EQ(colours.size(), 4u) << "static, trigger, kinematic and dynamic differ";
    for (auto& s : draw.shapes) {
        if (s.kind == 'p') {
            ASSERT_EQ(s.points.size(), 4u);
            float minX = 1e9f, maxX = -1e9f;
            for (Vec2 p : s.points) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
            EXPECT_NEAR(maxX - minX, 1, 1e-5f);
        } else if (s.kind == 'c') {
            EXPECT_NEAR(s.points[0].x, 50, 1e-5f);
            EXPECT_FLOAT_EQ(s.radius, 2);
        } else {
            // The edge keeps its default points, from -0.5 to 0.5 about its object, so at x = 60
            // it runs from 59.5 to 60.5.
            EXPECT_NEAR(s.points[0].x, 59.5f, 1e-5f);
            EXPECT_NEAR(s.points[1].x, 60.5f, 1e-5f);
        }
    }

    // Through the loop: only while debug shapes are on.
    RecordingDraw frame;
    engine::Physics2D::SetDebugDraw(&frame);
    Step();
    EXPECT_TRUE(frame.shapes.empty());
    engine::Physics2D::SetDebugShapes(true);
    Step();
    EXPECT_EQ(frame.shapes.size(), 6u);
    engine::Physics2D::SetDebugDraw(nullptr);
}

}  // namespace
}  // namespace physicstest
