// The shipped templates of pick-ups and hazards: each in the level catalogue with its id and its
// property keys, pick-ups tagged "Collectable", hazards with a knock-back, and the schema steps
// leave a template's copy as it is.

#include <gtest/gtest.h>

#include <string>

#include "LevelObjectsFixture.h"
#include "engine/core/Files.h"
#include "flow/level_builder/UniqueId.h"
#include "hero/level_contracts/ICollectable.h"
#include "hero/level_contracts/IPlayerKnockBack.h"
#include "level_objects/collectables/CollectableHewingLetter.h"
#include "level_objects/damage/HitAreaConfigurable.h"

namespace levelobjectstest {
namespace {

using Game::Gameplay::Common::PrefabProperties;

// What one shipped template must look like. `keys` is compared as a whole list, so both the order
// and the number of the entries count.
struct Kind {
    const char* name;
    std::vector<std::string> keys;
    bool collectable, knockBack;
};
// Only the templates listed here are checked, so a new kind needs its own row. An empty key list
// still requires a PrefabProperties component, just one without entries.
const Kind kKinds[] = {
    {"Coin1", {}, true, false}, {"Coin2", {}, true, false}, {"Coin5", {}, true, false},
    {"HealthPoint", {}, true, false}, {"Life", {}, true, false}, {"HewingLetter", {"letter"}, true, false},
    {"LettersReward", {}, false, false}, {"KillZone", {}, false, false},
    {"KillBox", {"size_x", "size_y", "offset_x", "offset_y"}, false, false},
    {"Spikes", {"damage_amount"}, false, true}, {"HitBox", {"size_x", "size_y", "offset_x", "offset_y"}, false, true},
    {"Water", {"size_x", "size_y", "offset_x", "offset_y"}, false, true}, {"ThornBush", {}, false, true},
    {"DamageOnEnter", {}, false, true}, {"KnockBackPad", {}, false, false}, {"Bullet", {}, false, true},
    {"Cannon", {"shoot_rate", "facing_right"}, false, false}, {"Explosion", {}, false, true},
};

class LevelObjectTemplatesTest : public LevelObjectsFixture {};

TEST_F(LevelObjectTemplatesTest, EveryKindIsCataloguedWithItsIdKeysTagAndKnockBack) {
    // The catalogue is searched as plain text. If the scene cannot be read the text is empty, and
    // each row fails its search instead of the test crashing.
    const std::string scene =
        engine::Files::ReadAll(std::string(WOODHEW_CONTENT_DIR) + "/Scenes/PlayLevelAsset.scene.json").value_or("");
    for (const Kind& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        const std::string path = std::string("Templates/") + kind.name + ".template.json";
        // The quotes are part of the search, so the path has to be a complete string in the scene
        // and not a piece of a longer one.
        EXPECT_NE(scene.find('"' + path + '"'), std::string::npos) << "in the catalogue";
        const engine::GameObject* templ = engine::Content::LoadTemplate(path);
        ASSERT_NE(templ, nullptr);
        const auto* id = templ->GetComponent<Core::UniqueId>();
        ASSERT_NE(id, nullptr);
        // Checked first because the next line dereferences it. The id on the component and the one
        // Content gives for the template must be the same.
        ASSERT_NE(engine::Content::TemplateUniqueId(*templ), nullptr);
        EXPECT_EQ(id->Guid(), *engine::Content::TemplateUniqueId(*templ));
        const auto* properties = templ->GetComponent<PrefabProperties>();
        ASSERT_NE(properties, nullptr);
        std::vector<std::string> keys;
        // An entry without a key becomes an empty string, so it shows up as a difference in the
        // list rather than being skipped.
        for (const auto& entry : properties->GetKeyValues()) keys.push_back(entry->Key.value_or(""));
        EXPECT_EQ(keys, kind.keys);
        // Tested both ways: a pick-up must carry the tag and any other kind must not. The
        // ICollectable check below covers pick-ups only.
        EXPECT_EQ(templ->CompareTag("Collectable"), kind.collectable);
        if (kind.collectable) {
            EXPECT_NE(templ->GetComponent<Game::Gameplay::Collectables::ICollectable>(), nullptr);
        }
        EXPECT_EQ(templ->GetComponent<Game::Gameplay::Common::IPlayerKnockBack>() != nullptr, kind.knockBack);
    }
}

TEST_F(LevelObjectTemplatesTest, SchemaStepsChangeNothingOnACopyOfTheTemplate) {
    // Copies the entries themselves, not the shared pointers to them. With pointers, a change made
    // by PopulateProperties would appear in `before` as well, and the comparison would pass
    // whatever happened.
    const auto entriesOf = [](const engine::GameObject& object) {
        std::vector<KeyValue> out;
        for (const auto& entry : object.GetComponent<PrefabProperties>()->GetKeyValues()) out.push_back(*entry);
        return out;
    };
    {
        engine::GameObject& letter = Place("HewingLetter", {0, 0});
        const auto before = entriesOf(letter);
        // The entries must stay equal, but the call is not without effect: afterwards the bag
        // holds six preview sprites, one for each letter.
        letter.GetComponent<Game::Gameplay::Collectables::CollectableHewingLetter>()->PopulateProperties();
        EXPECT_EQ(entriesOf(letter), before);
        EXPECT_EQ(letter.GetComponent<PrefabProperties>()->Sprites().size(), 6u) << "each option's preview";
    }
    // Both templates carry HitAreaConfigurable, so one schema step serves the two and each is
    // checked on a fresh copy.
    for (const char* name : {"HitBox", "Water"}) {
        SCOPED_TRACE(name);
        engine::GameObject& area = Place(name, {0, 0});
        const auto before = entriesOf(area);
        area.GetComponent<Game::Gameplay::Obstacles::HitAreaConfigurable>()->PopulateProperties();
        EXPECT_EQ(entriesOf(area), before);
    }
}

}  // namespace
}  // namespace levelobjectstest
