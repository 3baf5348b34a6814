// Scenes built from content files: objects, hierarchy, component fields, in-file references,
// template instances with overrides, and data assets shared by reference.

#include <gtest/gtest.h>

#include "ContentFixture.h"
#include "TestTypes.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"

namespace contenttest {
namespace {

using engine::GameObject;

// Each test starts with the Level scene loaded additively and level_ pointing at it. Tests reach
// root objects by name through Root() and children through their transforms.
class SceneBuild : public ContentFixture {
protected:
    void SetUp() override {
        ContentFixture::SetUp();
        UseContent(FixtureDir("game"));
        // The count is static and survives from one test to the next. It is cleared before the
        // load, so the check for 2 further down counts this load only.
        Counter::afterLoads = 0;
        engine::SceneManager::Get().LoadScene("Level", engine::LoadSceneMode::Additive);
        // The scene is looked up only after a frame has been stepped, not straight after the load
        // request.
        Step();
        level_ = engine::SceneManager::Get().GetSceneByName("Level");
        // A fatal failure in SetUp keeps the test body from running, so the tests use level_
        // without checking it again.
        ASSERT_NE(level_, nullptr);
    }
    // Searches the root objects only and returns the first match, or null when there is none. A
    // child such as Sword is not found here; go through its parent's transform instead.
    GameObject* Root(std::string_view name) const {
        for (GameObject* g : level_->GetRootGameObjects())
            if (g->name() == name) return g;
        return nullptr;
    }
    // Set by SetUp and not owned by the fixture.
    engine::Scene* level_ = nullptr;
};

TEST_F(SceneBuild, BuildsRootsAndHierarchyInFileOrder) {
    std::vector<std::string> roots;
    for (GameObject* g : level_->GetRootGameObjects()) roots.push_back(g->name());
    // Compared as a list, so both the set of roots and their order count. Template instances take
    // their place among the plain objects.
    EXPECT_EQ(roots, (std::vector<std::string>{"Hero", "Guard", "Bee (big)", "Bee", "Camera"}));

    GameObject* hero = Root("Hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->tag(), "Player");
    EXPECT_EQ(hero->layer(), 8);
    EXPECT_EQ(hero->transform().localPosition(), engine::Vec3(1, 2, 0));
    // The angle gets a tolerance, while the position above is compared exactly.
    EXPECT_NEAR(hero->transform().localEulerAngles().z, 90, 1e-3);
    ASSERT_EQ(hero->transform().childCount(), 2);
    EXPECT_EQ(hero->transform().GetChild(0)->gameObject().name(), "Sword");
    EXPECT_EQ(hero->transform().GetChild(0)->localPosition(), engine::Vec3(0.5f, 0, 0));
    GameObject& shield = hero->transform().GetChild(1)->gameObject();
    EXPECT_FALSE(shield.activeSelf());
    ASSERT_NE(shield.transform().Find("Gem"), nullptr);
    // Gem is off because its parent is: activeInHierarchy depends on the ancestors as well as on
    // the object's own flag.
    EXPECT_FALSE(shield.transform().Find("Gem")->gameObject().activeInHierarchy());
    // Children belong to the scene as well, not just the roots.
    EXPECT_EQ(shield.scene(), level_);
}

TEST_F(SceneBuild, ReadsEveryKindOfField) {
    // The expected values mostly differ from Mover's defaults (for example _count 0, _speed 1,
    // _size Small), so a field that was skipped shows up as a failure.
    auto* m = Root("Hero")->GetComponent<Mover>();
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->_flag);
    EXPECT_EQ(m->_count, 12);
    // Larger than 4294967295, so it would not survive being read through a 32-bit integer.
    EXPECT_EQ(m->_big, 9000000000);
    EXPECT_FLOAT_EQ(m->_speed, 2.5f);
    EXPECT_DOUBLE_EQ(m->_precise, 0.125);
    EXPECT_EQ(m->_label, "hero");
    EXPECT_EQ(m->_direction, engine::Vec2(1, -1));
    EXPECT_EQ(m->_offset, engine::Vec3(1, 2, 3));
    EXPECT_EQ(m->_cell, engine::Vec2Int(4, 5));
    EXPECT_EQ(m->_cell3, engine::Vec3Int(1, 2, 3));
    EXPECT_FLOAT_EQ(m->_tint.r, 1);
    EXPECT_FLOAT_EQ(m->_tint.g, 0);
    // Alpha is expected to be 128 of 255, about 0.502, which has no exact float form; hence the
    // tolerance.
    EXPECT_NEAR(m->_tint.a, 128 / 255.0f, 1e-6);
    EXPECT_EQ(m->_area, (engine::Rect{0, 0, 16, 9}));
    // One bit per layer: bits 8 and 9 give 256 + 512 = 768.
    EXPECT_EQ(m->_mask.value, (1u << 8) | (1u << 9));
    EXPECT_EQ(m->_size, Size::Big);
    // Deliberately unsorted values: the list must keep the order 3, 1, 2.
    EXPECT_EQ(m->_list, (std::vector<int>{3, 1, 2}));
    EXPECT_EQ(m->_stats, (std::vector<Stats>{{1, 0.5f}, {2, 0}}));
    EXPECT_EQ(m->_weights, (std::map<std::string, float>{{"a", 0.25f}, {"b", 4}}));
    EXPECT_EQ(m->_record, (Stats{9, 3}));

    auto* health = Root("Hero")->GetComponent<Health>();
    ASSERT_NE(health, nullptr);
    // The component is disabled, yet its fields are still filled in: _hp is 10 where the default
    // is 3.
    EXPECT_FALSE(health->enabled());
    EXPECT_EQ(health->_hp, 10);
}

TEST_F(SceneBuild, ResolvesInFileReferencesForwardAndBackward) {
    GameObject* hero = Root("Hero");
    auto* m = hero->GetComponent<Mover>();
    EXPECT_EQ(m->_target.get(), Root("Camera"));                   // an object further down
    EXPECT_EQ(m->_buddy.get(), Root("Guard")->GetComponent<Mover>());  // a component by its id
    // Health points back to the Mover on its own object.
    EXPECT_EQ(hero->GetComponent<Health>()->_owner.get(), m);
}

TEST_F(SceneBuild, ComponentsWakeOnceAfterTheirFieldsAreLoaded) {
    auto* m = Root("Hero")->GetComponent<Mover>();
    // Both hooks are counted rather than flagged, so a second call would show as 2.
    EXPECT_EQ(m->afterDeserialize, 1);
    EXPECT_EQ(m->awakes, 1);
    EXPECT_TRUE(m->HasAwoken());
}

TEST_F(SceneBuild, DataAssetsAreSharedByReferenceAndResetOnceAfterLoad) {
    auto* hero = Root("Hero")->GetComponent<Mover>();
    auto* guard = Root("Guard")->GetComponent<Mover>();
    ASSERT_NE(hero->_settings.get(), nullptr);
    // Compares addresses, not contents: two equal copies would fail here.
    EXPECT_EQ(hero->_settings.get(), guard->_settings.get());
    // Loading by path hands back the object that the scene's references already use.
    EXPECT_EQ(hero->_settings.get(), engine::Content::Load<Settings>("Data/Settings.asset.json"));
    Settings& s = *hero->_settings;
    EXPECT_EQ(s._count, 7);
    EXPECT_FLOAT_EQ(s._gravity, -9.5f);
    EXPECT_EQ(s.name(), "Settings");
    EXPECT_EQ(s.assetPath(), "Data/Settings.asset.json");
    // This count belongs to the one Settings object, unlike Counter's, which all counters share.
    EXPECT_EQ(s.afterLoads, 1);
    // Two assets naming each other load once each.
    ASSERT_NE(s._next.get(), nullptr);
    EXPECT_EQ(s._next->_count, 2);
    // The two assets form a cycle. Getting back to the same address shows that following it did
    // not create a second copy of s.
    EXPECT_EQ(s._next->_next.get(), &s);

    // The file's main asset and its named sub-asset are two objects, each reset after load.
    Counter* main = hero->_counter.get();
    Counter* lives = guard->_counter.get();
    ASSERT_NE(main, nullptr);
    ASSERT_NE(lives, nullptr);
    EXPECT_NE(main, lives);
    // _value starts at -1 and is set from _initialValue in OnAfterLoad. Seeing 3 means the hook
    // ran after the field was read; run earlier, it would have copied the default 0.
    EXPECT_EQ(main->_value, 3);
    EXPECT_EQ(lives->_value, 5);
    EXPECT_EQ(lives->name(), "Lives");
    // A sub-asset's path is the file's path, then '#' and its name.
    EXPECT_EQ(lives->assetPath(), "Data/Counter.asset.json#Lives");
    // The shared count covers both objects, one call for the main asset and one for Lives,
    // although two components refer to them.
    EXPECT_EQ(Counter::afterLoads, 2);
}

TEST_F(SceneBuild, TemplateInstancesTakeOverridesAndKeepTheRest) {
    GameObject* big = Root("Bee (big)");
    ASSERT_NE(big, nullptr);
    // The instance is an ordinary scene object, even though what it was built from is a template.
    EXPECT_FALSE(big->IsTemplate());
    EXPECT_EQ(big->scene(), level_);
    EXPECT_EQ(big->tag(), "Enemy");  // from the template
    EXPECT_EQ(big->layer(), 9);
    EXPECT_EQ(big->transform().localPosition(), engine::Vec3(5, 0, 0));
    EXPECT_EQ(big->transform().localScale(), engine::Vec3(2, 2, 1));  // kept: the file gives no scale

    auto movers = big->GetComponents<Mover>();
    ASSERT_EQ(movers.size(), 1u);  // overridden, not added
    // Overridden: the template's own speed is 4, as the plain Bee below shows. The label on the
    // next line is not overridden and stays "bee".
    EXPECT_FLOAT_EQ(movers[0]->_speed, 9);
    EXPECT_EQ(movers[0]->_label, "bee");
    ASSERT_NE(big->GetComponent<Health>(), nullptr);  // no Health on the template's root: added
    EXPECT_EQ(big->GetComponent<Health>()->_hp, 50);

    engine::Transform* wings = big->transform().Find("Wings");
    ASSERT_NE(wings, nullptr);
    // Overrides reach children too: this Health has 4 here and 1 in the plain Bee.
    EXPECT_EQ(wings->gameObject().GetComponent<Health>()->_hp, 4);
    EXPECT_NE(big->transform().Find("Stinger"), nullptr);

    // References inside the template point into this copy.
    EXPECT_EQ(movers[0]->_buddy.get(), movers[0]);
    EXPECT_EQ(movers[0]->_target.get(), &wings->gameObject());
    EXPECT_EQ(wings->gameObject().GetComponent<Health>()->_owner.get(), movers[0]);

    GameObject* plain = Root("Bee");
    ASSERT_NE(plain, nullptr);
    // The second instance has the template's own values, so the overrides on the big one did not
    // leak into it.
    EXPECT_FLOAT_EQ(plain->GetComponent<Mover>()->_speed, 4);
    EXPECT_EQ(plain->transform().Find("Wings")->gameObject().GetComponent<Health>()->_hp, 1);
}

TEST_F(SceneBuild, TemplateIsLoadedOnceAndStaysOutOfScenes) {
    GameObject* bee = engine::Content::LoadTemplate("Templates/Bee.template.json");
    ASSERT_NE(bee, nullptr);
    EXPECT_TRUE(bee->IsTemplate());
    EXPECT_EQ(bee->scene(), nullptr);
    // The "./" in the path makes no difference: both spellings lead to the same template.
    EXPECT_EQ(bee, engine::Content::LoadTemplate("Templates/./Bee.template.json"));
    // A field that names a template file holds the template itself, not an instance of it.
    EXPECT_EQ(Root("Hero")->GetComponent<Mover>()->_prefab.get(), bee);
    ASSERT_NE(engine::Content::TemplateUniqueId(*bee), nullptr);
    EXPECT_EQ(*engine::Content::TemplateUniqueId(*bee), "0f8fad5b-d9cb-469f-a165-70867728950e");
    // The template's own values are untouched by the instances' overrides.
    EXPECT_FLOAT_EQ(bee->GetComponent<Mover>()->_speed, 4);
    // Templates never wake, even after instances of them have.
    EXPECT_EQ(bee->GetComponent<Mover>()->awakes, 0);

    // Instantiated at run time, the copy's references point into the copy too.
    GameObject& copy = engine::Instantiate(*bee);
    auto* mover = copy.GetComponent<Mover>();
    EXPECT_EQ(mover->_target.get(), &copy.transform().Find("Wings")->gameObject());
    // Targets inside a designer-wired event are redirected to the copy, just like plain reference
    // fields. at(0) throws if the event has no calls, which also fails the test.
    EXPECT_EQ(mover->_onHit.calls.at(0).target.get(), mover->_target.get());
}

TEST_F(SceneBuild, TemplatesMayBuildOnOtherTemplates) {
    // Hive holds an instance of BigBee, itself a Bee with overrides; Hive names itself in a field.
    GameObject* hive = engine::Content::LoadTemplate("Templates/Hive.template.json");
    ASSERT_NE(hive, nullptr);
    engine::Transform* queen = hive->transform().Find("Queen");
    ASSERT_NE(queen, nullptr);
    // An object nested in a template counts as part of the template, although it came from another
    // file.
    EXPECT_TRUE(queen->gameObject().IsTemplate());
    // Hive refers to itself while it is being loaded and must end up with this same object.
    EXPECT_EQ(hive->GetComponent<Mover>()->_prefab.get(), hive);
    GameObject* bigBee = engine::Content::LoadTemplate("Templates/BigBee.template.json");
    // The derived template has an id of its own, different from the one checked for Bee.
    EXPECT_EQ(*engine::Content::TemplateUniqueId(*bigBee), "7c9e6679-7425-40de-944b-e07fc1f90ae7");
    EXPECT_EQ(bigBee->name(), "BigBee");

    GameObject& copy = engine::Instantiate(*hive);
    GameObject& copyQueen = copy.transform().Find("Queen")->gameObject();
    // Hive's reference to its nested Queen moves to the copy's Queen.
    EXPECT_EQ(copy.GetComponent<Mover>()->_target.get(), &copyQueen);
    EXPECT_EQ(copyQueen.transform().localPosition(), engine::Vec3(1, 0, 0));
    EXPECT_EQ(copyQueen.transform().localScale(), engine::Vec3(3, 3, 1));
    auto* queenMover = copyQueen.GetComponent<Mover>();
    // Values pass through three levels: the speed of 20 differs from Bee's 4, while the label
    // "bee" is still Bee's.
    EXPECT_FLOAT_EQ(queenMover->_speed, 20);
    EXPECT_EQ(queenMover->_label, "bee");
    EXPECT_EQ(queenMover->_target.get(), &copyQueen.transform().Find("Wings")->gameObject());
    // Awake ran for the instantiated Queen once, however many templates it was built through.
    EXPECT_EQ(queenMover->awakes, 1);
}

TEST_F(SceneBuild, DestroyedTemplateIsBuiltAgainOnItsNextLoad) {
    GameObject* first = engine::Content::LoadTemplate("Templates/Bee.template.json");
    engine::Ref<GameObject> ref(first);
    engine::DestroyImmediate(first);  // as when the engine resets
    EXPECT_FALSE(ref);
    // The destroyed object must not be handed out again from an earlier load. Speed 4 comes from
    // the file (the default is 1), so the new template was filled in and not just created.
    GameObject* second = engine::Content::LoadTemplate("Templates/Bee.template.json");
    ASSERT_NE(second, nullptr);
    EXPECT_TRUE(second->IsTemplate());
    EXPECT_FLOAT_EQ(second->GetComponent<Mover>()->_speed, 4);
}

TEST_F(SceneBuild, CreationHooksRunOncePerRootAfterTheBuild) {
    int hooks = 0;
    // The handler holds a reference to the local hooks and is keyed by this test object. It must
    // be unsubscribed before the function returns, or a later creation would write to a dead
    // variable.
    engine::Engine::Get().objectCreated += {this, [&](GameObject&) { ++hooks; }};
    engine::SceneManager::Get().LoadScene("Level", engine::LoadSceneMode::Additive);
    Step();
    engine::Engine::Get().objectCreated.Unsubscribe(engine::HandlerKey(this));
    // Hero, Guard, Bee (big), Bee and Camera. Children such as Sword and Gem do not add to the
    // count.
    EXPECT_EQ(hooks, 5);  // one per root, the two template instances included
}

TEST_F(SceneBuild, EmptySceneAndMissingSceneFile) {
    auto& sm = engine::SceneManager::Get();
    EXPECT_EQ(sm.BuildIndexOf("Empty"), 1);  // named after its file when the build list gives no name
    sm.LoadScene("Empty", engine::LoadSceneMode::Additive);
    Step();
    ASSERT_NE(sm.GetSceneByName("Empty"), nullptr);
    // A scene without objects still loads and can be found by name.
    EXPECT_EQ(sm.GetSceneByName("Empty")->rootCount(), 0);

    // Builds straight into a local scene, without the scene manager. A missing file is reported by
    // a false result and the text in error, not by an exception.
    engine::Scene scratch;
    std::string error;
    EXPECT_FALSE(engine::Content::BuildScene(scratch, "Scenes/Nowhere.scene.json", error));
    EXPECT_NE(error.find("no such file"), std::string::npos) << error;
}

}  // namespace
}  // namespace contenttest
