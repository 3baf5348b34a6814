#pragma once
// A headless engine with physics, and a 1x1 body with the motor: ground layers Ground and OneWay,
// one-way layer OneWay, queries on Ground, OneWay and Enemy. Walls and floors are plain boxes.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "engine/core/DesignerFields.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "hero/CharacterController2d.h"

namespace herotest {

using engine::Vec2;
using engine::Vec3;
using Game::Gameplay::CharacterController2d;

constexpr int kPlayer = 8;
constexpr int kEnemy = 9;
constexpr int kGround = 10;
constexpr int kOneWay = 11;
constexpr int kObstacles = 14;
constexpr float kSkin = 0.015f;
constexpr float kEps = 1e-4f;

class MotorFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::physics::Install(engine::Engine::Get());
        engine::PhysicsLayers::ResetToDefault();
    }

    engine::GameObject& Object(const std::string& name, Vec2 position, int layer = kGround) {
        auto& g = engine::GameObject::Create(name, scene_);
        g.transform().SetPosition(Vec3(position));
        g.SetLayer(layer);
        return g;
    }
    engine::BoxCollider2D& Box(const std::string& name, Vec2 position, Vec2 size = {1, 1}, int layer = kGround,
                               bool trigger = false) {
        auto& box = Object(name, position, layer).AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    // A body of the given size centred at position; `extra` adds or overrides designer fields.
    CharacterController2d& Body(Vec2 position = {0, 0}, const std::string& extra = "", Vec2 size = {1, 1}) {
        auto& box = Box("body", position, size, kPlayer);
        auto& motor = box.gameObject().AddComponent<CharacterController2d>();
        std::string json = R"({"_boxCollider2D": "#box", "_groundLayerMask": [10, 11],
            "_oneWayCollidersLayerMask": [11], "_defaultRaycastMask": [9, 10, 11])";
        if (!extra.empty()) json += ", " + extra;
        enginetest::SetFields(motor, json + "}", {{"box", &box}});
        return motor;
    }
    // Takes the objects of one table case out of the world before the next.
    static void Remove(std::initializer_list<engine::Component*> parts) {
        for (auto* c : parts) engine::DestroyImmediate(&c->gameObject());
    }
    static Vec2 Position(const engine::Component& c) { return c.transform().position().xy(); }
};

}  // namespace herotest
