// The debug view of the colliders: outlines coloured by what the collider is.

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/IDebugDraw.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeBuilder.h"

namespace engine {

namespace {

constexpr Color kTriggerColor{1.0f, 0.85f, 0.1f};
constexpr Color kStaticColor{0.3f, 0.9f, 0.3f};
constexpr Color kKinematicColor{0.3f, 0.6f, 1.0f};
constexpr Color kDynamicColor{1.0f, 0.4f, 0.8f};

// The trigger check comes first, so a trigger on a dynamic body gets kTriggerColor and not
// kDynamicColor.
Color ColorOf(const Collider2D& c, const b2Body& body) {
    if (c.isTrigger()) return kTriggerColor;
    switch (body.GetType()) {
        case b2_dynamicBody: return kDynamicColor;
        case b2_kinematicBody: return kKinematicColor;
        default: return kStaticColor;
    }
}

// Shapes are stored in body space, so each point goes through the body's transform before it is
// drawn. A circle's radius needs no change, because the transform only turns and moves.
void DrawFixture(IDebugDraw& drawer, const b2Fixture& f, Color color) {
    const b2Transform& xf = f.GetBody()->GetTransform();
    switch (f.GetShape()->GetType()) {
        case b2Shape::e_polygon: {
            auto& p = static_cast<const b2PolygonShape&>(*f.GetShape());
            // Box2D allows no polygon more vertices than this, so the fixed array holds them all.
            Vec2 points[b2_maxPolygonVertices];
            for (int32 i = 0; i < p.m_count; ++i) points[i] = physics::FromB2(b2Mul(xf, p.m_vertices[i]));
            drawer.DrawPolygon(std::span<const Vec2>(points, static_cast<size_t>(p.m_count)), color);
            break;
        }
        case b2Shape::e_circle: {
            auto& c = static_cast<const b2CircleShape&>(*f.GetShape());
            drawer.DrawCircle(physics::FromB2(b2Mul(xf, c.m_p)), c.m_radius, color);
            break;
        }
        case b2Shape::e_edge: {
            auto& e = static_cast<const b2EdgeShape&>(*f.GetShape());
            drawer.DrawSegment(physics::FromB2(b2Mul(xf, e.m_vertex1)), physics::FromB2(b2Mul(xf, e.m_vertex2)), color);
            break;
        }
        // Other shape types are left undrawn.
        default: break;
    }
}

}  // namespace

// Stores the pointer on the world and draws nothing by itself.
void Physics2D::SetDebugDraw(IDebugDraw* drawer) { physics::PhysicsWorld::Get().debugDraw = drawer; }
bool Physics2D::debugShapes() { return physics::PhysicsWorld::Get().debugShapes; }
void Physics2D::SetDebugShapes(bool on) { physics::PhysicsWorld::Get().debugShapes = on; }

// Draws at once into the given drawer, without looking at debugShapes or the stored debugDraw. The
// sync comes first so that the outlines match transforms moved since the last step.
void Physics2D::DrawColliders(IDebugDraw& drawer) {
    physics::PhysicsWorld& w = physics::PhysicsWorld::Get();
    w.Sync();
    for (const Collider2D* c : w.colliders()) {
        for (const b2Fixture* f : physics::PhysicsWorld::FixturesOf(*c)) {
            // Fixtures of disabled bodies are skipped, as in OverlapCollider, so the view shows
            // what takes part in queries.
            if (!f->GetBody()->IsEnabled()) continue;
            DrawFixture(drawer, *f, ColorOf(*c, *f->GetBody()));
        }
    }
}

}  // namespace engine
