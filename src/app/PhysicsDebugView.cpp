/*
 * Connects the physics debug shapes to the render layer's line drawing. One class turns each shape
 * that physics reports into DebugDraw calls; the other is an engine system that hands this drawer
 * to physics at start, passes on the debug switch in every late update and withdraws the drawer at
 * shutdown.
 */
#include "app/PhysicsDebugView.h"

#include "engine/core/EngineSystem.h"
#include "engine/physics/IDebugDraw.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/DebugDraw.h"

namespace app {
namespace {

class DebugShapesDrawer final : public engine::IDebugDraw {
public:
    void DrawPolygon(std::span<const engine::Vec2> points, engine::Color color) override {
        // The modulo closes the outline: with 4 points the last line runs from point 3 back to
        // point 0. An empty span draws nothing.
        for (size_t i = 0; i < points.size(); ++i)
            engine::render::DebugDraw::Line(points[i], points[(i + 1) % points.size()], color);
    }
    void DrawCircle(engine::Vec2 center, float radius, engine::Color color) override {
        engine::render::DebugDraw::Circle(center, radius, color);
    }
    void DrawSegment(engine::Vec2 a, engine::Vec2 b, engine::Color color) override {
        engine::render::DebugDraw::Line(a, b, color);
    }
};

// Runs before the render system: physics queues its shapes in its own render step.
class PhysicsDebugView final : public engine::EngineSystem {
public:
    std::string_view Name() const override { return "physics debug view"; }
    void OnInit() override { engine::Physics2D::SetDebugDraw(&drawer_); }
    void OnLateUpdate() override { engine::Physics2D::SetDebugShapes(engine::render::DebugDraw::enabled()); }
    void OnShutdown() override { engine::Physics2D::SetDebugDraw(nullptr); }

private:
    // Physics is given this member's address in OnInit, so the system has to stay alive and in
    // place until OnShutdown has set the pointer back to null.
    DebugShapesDrawer drawer_;
};

}  // namespace

void InstallPhysicsDebugView(engine::Engine& engine) { engine.AddSystem(std::make_unique<PhysicsDebugView>()); }

}  // namespace app
