#pragma once
// A fresh engine with the physics system installed, plus helpers to build small worlds and a
// behaviour that writes every physics callback it hears into a shared list.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody2D.h"

namespace physicstest {

using engine::Vec2;
using engine::Vec3;

// Writes "<phase> <receiver> <other>" for every callback, e.g. "TriggerEnter hero button".
class CallbackLog : public engine::Behaviour {
public:
    std::vector<std::string>* sink = nullptr;
    std::vector<engine::Collision2D> collisions;  // enters only, as received

    void OnTriggerEnter2D(engine::Collider2D& o) override { Write("TriggerEnter", o); }
    void OnTriggerStay2D(engine::Collider2D& o) override { Write("TriggerStay", o); }
    void OnTriggerExit2D(engine::Collider2D& o) override { Write("TriggerExit", o); }
    void OnCollisionEnter2D(const engine::Collision2D& c) override {
        collisions.push_back(c);
        Write("CollisionEnter", *c.collider);
    }
    void OnCollisionStay2D(const engine::Collision2D& c) override { Write("CollisionStay", *c.collider); }
    void OnCollisionExit2D(const engine::Collision2D& c) override { Write("CollisionExit", *c.collider); }

private:
    void Write(const char* phase, engine::Collider2D& other) {
        if (sink) sink->push_back(std::string(phase) + " " + gameObject().name() + " " + other.gameObject().name());
    }
};

class PhysicsFixture : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::physics::Install(engine::Engine::Get());
        engine::PhysicsLayers::ResetToDefault();
    }

    engine::GameObject& Object(const std::string& name, Vec2 position, int layer = 0) {
        auto& g = engine::GameObject::Create(name, scene_);
        g.transform().SetPosition(Vec3(position));
        g.SetLayer(layer);
        return g;
    }
    engine::BoxCollider2D& Box(const std::string& name, Vec2 position, Vec2 size = {1, 1}, int layer = 0,
                               bool trigger = false) {
        auto& box = Object(name, position, layer).AddComponent<engine::BoxCollider2D>();
        box.SetSize(size);
        box.SetIsTrigger(trigger);
        return box;
    }
    CallbackLog& Listen(engine::GameObject& g) {
        auto& log = g.AddComponent<CallbackLog>();
        log.sink = &events_;
        return log;
    }
    // The events logged so far that start with the prefix, then forgets all.
    std::vector<std::string> Take(const std::string& prefix = "") {
        std::vector<std::string> out;
        for (auto& e : events_)
            if (e.rfind(prefix, 0) == 0) out.push_back(e);
        events_.clear();
        return out;
    }

    std::vector<std::string> events_;
};

}  // namespace physicstest
