#pragma once
// A headless engine with physics for the platform pieces: the motor fixture's bodies and boxes,
// property bags from "key=value" lists, and sprites to tell built tiles apart.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "flow/properties/PrefabProperties.h"
#include "game/hero/MotorFixture.h"

namespace platformstest {

using engine::Vec2;
using engine::Vec3;
using Game::Gameplay::Common::PrefabProperties;
using Game::Gameplay::CharacterController2d;
using herotest::kGround;
using herotest::kOneWay;
using herotest::kPlayer;
using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;

class PlatformsFixture : public herotest::MotorFixture {
protected:
    void SetUp() override {
        MotorFixture::SetUp();
        std::string error;
        ASSERT_TRUE(engine::PhysicsLayers::Load(WOODHEW_CONTENT_DIR "/layers.json", &error)) << error;
    }
    // A bag of String entries ("key", "text"); the reads interpret the texts.
    static PrefabProperties& Bag(engine::GameObject& g, const std::map<std::string, std::string>& keys) {
        auto& bag = g.AddComponent<PrefabProperties>();
        std::vector<Game::Gameplay::Common::KeyValuePtr> entries;
        for (const auto& [key, value] : keys) {
            auto e = std::make_shared<KeyValue>();
            e->Key = key;
            e->Value = value;
            entries.push_back(e);
        }
        bag.SetKeyValues(std::move(entries));
        return bag;
    }
    // A 1x1-unit sprite with a name to recognise it by.
    engine::render::Sprite* NamedSprite(const std::string& name) {
        auto texture = std::make_shared<engine::render::Texture>(engine::render::PixelImage(1, 1));
        sprites_.push_back(engine::render::Sprite::Create(texture, {0.5f, 0.5f}, 1.0f, name));
        return sprites_.back().get();
    }
    // "name@x,y" of the children of parent, in order, from their sprites.
    static std::vector<std::string> Tiles(const engine::Transform& parent) {
        std::vector<std::string> out;
        for (const engine::Transform* child : parent.children()) {
            if (child->gameObject().IsDestroying()) continue;
            const auto* sr = child->gameObject().GetComponent<engine::render::SpriteRenderer>();
            if (!sr) continue;
            const Vec3 p = child->localPosition();
            out.push_back((sr->sprite() ? sr->sprite()->name() : std::string("-")) + "@" + Number(p.x) + "," + Number(p.y));
        }
        return out;
    }
    static std::string Number(float v) {
        std::string s = std::to_string(v);
        s.erase(s.find_last_not_of('0') + 1);
        if (s.back() == '.') s.pop_back();
        return s == "-0" ? "0" : s;
    }

    std::vector<std::unique_ptr<engine::render::Sprite>> sprites_;
};

}  // namespace platformstest
