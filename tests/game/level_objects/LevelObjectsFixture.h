#pragma once
// The shipped templates of placed level objects on the hero's test world: templates placed by
// name, their property bags set by hand (as the level builder does) and the scene's services
// bound in one container.

#include <initializer_list>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/tween/Tween.h"
#include "flow/properties/PrefabProperties.h"
#include "foundation/model/GameModel.h"
#include "game/hero/HeroFixture.h"

namespace levelobjectstest {

using KeyValue = Game::Gameplay::Common::PrefabPropertiesKeyValue;

struct Key {
    std::string key, value;
    KeyValue::ValueTypes type = KeyValue::ValueTypes::String;
};

class LevelObjectsFixture : public herotest::HeroFixture {
protected:
    void SetUp() override {
        HeroFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
        model_ = engine::Content::Load<Game::Model::GameModel>("Data/GameModel.asset.json");
        ASSERT_NE(model_, nullptr);
        model_->CollectedLettersIndices.clear();
    }

    // A copy of Templates/<name>.template.json at `at`, injected from the fixture's container.
    engine::GameObject& Place(const std::string& name, engine::Vec2 at) {
        const engine::GameObject* templ = engine::Content::LoadTemplate("Templates/" + name + ".template.json");
        EXPECT_NE(templ, nullptr) << name;
        auto& placed = engine::Instantiate(*templ, {at.x, at.y, 0}, engine::Quaternion::Identity());
        container_.InjectGameObject(placed);
        return placed;
    }

    // Replaces the object's property entries, as the level builder does after creation.
    static void SetKeys(engine::GameObject& object, std::initializer_list<Key> keys) {
        std::vector<Game::Gameplay::Common::KeyValuePtr> entries;
        for (const Key& k : keys) {
            auto entry = std::make_shared<KeyValue>();
            entry->Key = k.key;
            entry->Value = k.value;
            entry->ValueType = k.type;
            entries.push_back(entry);
        }
        object.GetComponent<Game::Gameplay::Common::PrefabProperties>()->SetKeyValues(std::move(entries));
    }

    engine::di::Container container_;
    Game::Model::GameModel* model_ = nullptr;
};

}  // namespace levelobjectstest
