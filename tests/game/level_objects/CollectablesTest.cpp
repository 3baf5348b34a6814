// Pick-ups: coins count once and flash, rise and blink as they go; hearts, lives and letters take
// effect once and leave after their sound (at once without one); letters count by index once per
// level load and survive a respawn.

#include <gtest/gtest.h>

#include "LevelObjectsFixture.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/DesignerFields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/HewingLettersCollected.h"
#include "hero/woodhew/WoodhewHealth.h"
#include "level_objects/collectables/CollectableCoin.h"
#include "level_objects/collectables/CollectableHealthPoint.h"
#include "level_objects/collectables/CollectableHewingLetter.h"
#include "level_objects/collectables/CollectableLife.h"
#include "level_objects/hewing_letters/HewingLettersSystem.h"

namespace levelobjectstest {
namespace {

using Game::CoreSystems::ScoreSystem;
using Game::Gameplay::Collectables::CollectableCoin;
using Game::Gameplay::Collectables::CollectableHealthPoint;
using Game::Gameplay::Collectables::CollectableHewingLetter;
using Game::Gameplay::Collectables::CollectableLife;
using Game::Gameplay::HewingLetters::HewingLettersSystem;
using Game::Gameplay::WorldEvents::IWorldEvent;
using Game::Gameplay::WorldEvents::IWorldEventListener;
using Game::Gameplay::WorldEvents::WorldSimulation;
using Game::Gameplay::WorldEvents::Events::HewingLettersCollected;

// Places pick-up prefabs, calls Collect on them directly instead of moving a hero into them, and
// steps frames to see the effect and the removal. Most tests collect twice or from an unsuitable
// collector, since an effect must be paid at most once. Results are read from the score, the
// hero's health, the shared model_ or the letters system, and an engine::Ref tells whether an
// object still exists. The letter tests add a HewingLettersSystem and a listener that counts the
// event for a full set; there Reload stands for a respawn and has to come before the new letters
// are placed.
class CountingListener : public IWorldEventListener {
public:
    int count = 0;
    void ProcessEvent(IWorldEvent&) override { ++count; }
};

// A hero who has died: still killable, no longer alive.
class Fallen : public engine::Behaviour, public Game::Gameplay::Characters::IKillable {
public:
    // Counts calls, so a test can prove that a pick-up was used up without healing.
    int heals = 0;
    bool Alive() const override { return false; }
    bool TakeDamage(int, Game::Gameplay::Characters::DamageSources, engine::Transform*) override { return false; }
    void Heal(int) override { ++heals; }
};
WOODHEW_TYPE(Fallen, "Tests.LevelObjects.Fallen") {}

class CollectablesTest : public LevelObjectsFixture {
protected:
    // The flash is a float on the renderer's material: 0 is the sprite's own look, 1 is fully
    // white.
    float FlashOf(engine::GameObject& coin) {
        return coin.GetComponent<engine::render::SpriteRenderer>()->material().GetFloat(CollectableCoin::ShaderPropertyT);
    }
};

TEST_F(CollectablesTest, ACoinCountsOnceEvenWhenTouchedTwiceInAFrameThenRisesFlashesAndGoes) {
    const struct {
        const char* name;
        int points;
    } coins[] = {{"Coin1", 1}, {"Coin2", 2}, {"Coin5", 5}};
    // The score runs on through the loop, so the expected totals are 1, 3 and 8.
    int expected = 0;
    for (const auto& c : coins) {
        SCOPED_TRACE(c.name);
        engine::GameObject& coin = Place(c.name, {0, 0});
        // Turns false once the coin is destroyed, where the plain reference would dangle.
        engine::Ref<engine::GameObject> held(&coin);
        Step();
        auto& collectable = *coin.GetComponent<CollectableCoin>();
        collectable.Collect(nullptr);
        // No frame passes between the two calls, so the coin itself must remember it was taken;
        // waiting for its removal would count it twice.
        collectable.Collect(nullptr);
        expected += c.points;
        EXPECT_EQ(ScoreSystem::Instance()->Score(), expected);
        // Halfway through the 0.4 s flash the value is near 0.5; the wide bounds allow for frame
        // rounding.
        Step(Frames(0.2f));
        EXPECT_GT(FlashOf(coin), 0.3f);
        EXPECT_LT(FlashOf(coin), 0.7f);
        // Brings the total to 0.5 s plus two frames, past the end of the flash and the rise.
        Step(Frames(0.3f) + 2);
        EXPECT_FLOAT_EQ(FlashOf(coin), 1) << "white within 0.4 s";
        EXPECT_NEAR(coin.transform().position().y, 2, 1e-3f) << "risen by 2 units";
        EXPECT_FALSE(coin.GetComponent<engine::render::SpriteRenderer>()->enabled()) << "hidden while its sound plays";
        Step(Frames(3) + 2);
        EXPECT_FALSE(held) << "gone 3 s after rising";
    }
}

TEST_F(CollectablesTest, ACoinWithADisappearTimeBlinksThroughItsLastFortyPercent) {
    for (bool flash : {true, false}) {
        SCOPED_TRACE(flash);
        engine::GameObject& coin = Place("Coin1", {0, 0});
        engine::Ref<engine::GameObject> held(&coin);
        auto& collectable = *coin.GetComponent<CollectableCoin>();
        // Set before the first step, so the whole 10 s run with these values. Without the flash
        // the blink shows in the sprite's alpha instead of the material.
        enginetest::SetFields(collectable, flash ? R"({"_disappearAfter": 10})" : R"({"_disappearAfter": 10, "_flashToWhite": false})");
        auto* renderer = coin.GetComponent<engine::render::SpriteRenderer>();
        // The last 40 percent of 10 s begins at 6 s. The steps stop at 5.9 s, still steady, then
        // 6.4 s, blinking, 9.9 s, still there, and 10.1 s, gone.
        Step(Frames(5.9f));
        EXPECT_EQ(FlashOf(coin), 0);
        EXPECT_EQ(renderer->color().a, 1);
        Step(Frames(0.5f));
        const float value = flash ? FlashOf(coin) : renderer->color().a;
        // The steady value is 0 for the flash and 1 for alpha, so the checks together rule out
        // both resting states.
        EXPECT_GT(value, 0.01f);
        EXPECT_LT(value, 2.0f);
        EXPECT_NE(value, 1.0f) << "blinking from 6 s on";
        Step(Frames(3.5f));
        EXPECT_TRUE(held);
        Step(Frames(0.2f));
        EXPECT_FALSE(held) << "destroyed at 10 s";
    }
}

TEST_F(CollectablesTest, AHealthPointHealsTheLivingUsesUpOnTheDeadAndIgnoresWhatCannotBeHurt) {
    Tiles(-10, 10, 0);
    auto& hero = Hero("Woodhew", {0, 0});
    Step();
    auto* health = hero.Health();
    ASSERT_NE(health, nullptr);
    // Takes two points so that a wrongful second heal would have room to show as hurt + 2.
    health->TakeDamage(2, Game::Gameplay::Characters::DamageSources::Unknown, nullptr);
    const int hurt = health->HealthPoints();

    engine::GameObject& crate = engine::GameObject::Create("crate");
    engine::GameObject& first = Place("HealthPoint", {5, 5});
    auto& point = *first.GetComponent<CollectableHealthPoint>();
    // The crate has no component that can be hurt, so the point must stay available for the hero
    // who comes next.
    point.Collect(&crate.transform());
    EXPECT_FALSE(point.AlreadyCollected()) << "nothing that can be hurt collected it";
    point.Collect(&hero.transform());
    point.Collect(&hero.transform());
    EXPECT_EQ(health->HealthPoints(), hurt + 1) << "one point, once";

    auto& dead = engine::GameObject::Create("dead").AddComponent<Fallen>();
    auto& second = *Place("HealthPoint", {6, 5}).GetComponent<CollectableHealthPoint>();
    // Being killable is enough to use the point up; being alive is what decides whether Heal is
    // called.
    second.Collect(&dead.transform());
    EXPECT_TRUE(second.AlreadyCollected()) << "a dead hero uses it up";
    EXPECT_EQ(dead.heals, 0);
}

TEST_F(CollectablesTest, APickUpWithoutASoundIsRemovedAtOnce) {
    for (const char* name : {"HealthPoint", "Life", "HewingLetter"}) {
        SCOPED_TRACE(name);
        engine::GameObject& pickup = Place(name, {0, 0});
        engine::Ref<engine::GameObject> held(&pickup);
        // Removed before the pick-up is collected, so there is no sound to wait for and one step
        // must be enough.
        engine::DestroyImmediate(pickup.GetComponent<engine::audio::AudioSource>());
        Step();
        auto& hero = engine::GameObject::Create("hero");
        // A health point ignores a collector that cannot be hurt and would never leave without
        // this component.
        hero.AddComponent<Game::Gameplay::Characters::Woodhew::WoodhewHealth>();
        for (auto* collectable : pickup.GetComponents<Game::Gameplay::Collectables::ICollectable>())
            collectable->Collect(&hero.transform());
        Step();
        EXPECT_FALSE(held);
    }
}

TEST_F(CollectablesTest, ALifeAddsOneOnce) {
    // Starts from a known count: the first call makes it 4, and a second effect would make it 5.
    // Neither call needs a collector.
    model_->Lifes->SetValue(3);
    auto& life = *Place("Life", {0, 0}).GetComponent<CollectableLife>();
    life.Collect(nullptr);
    life.Collect(nullptr);
    EXPECT_EQ(model_->Lifes->Value(), 4);
}

class LettersTest : public CollectablesTest {
protected:
    void SetUp() override {
        // Has to run first, as model_ and container_ used below belong to the base fixture.
        CollectablesTest::SetUp();
        auto& holder = engine::GameObject::Create("letters");
        letters_ = &holder.AddComponent<HewingLettersSystem>();
        // "#model" is a placeholder, resolved through the map to the fixture's model, so the
        // system and the tests see the same collected indices.
        enginetest::SetFields(*letters_, R"({"_gameModel": "#model"})", {{"model", model_}});
        container_.Bind<HewingLettersSystem>().FromInstance(letters_);
        WorldSimulation::RegisterListener<HewingLettersCollected>(&collected_);
        scene_ = engine::SceneManager::Get().GetActiveScene();
    }
    // The index also becomes the x position, which lets a test recognise a letter by the place
    // named in a log message. Keys are set before any step; the type can be changed to provoke an
    // error.
    CollectableHewingLetter& Letter(int index, KeyValue::ValueTypes type = KeyValue::ValueTypes::Option) {
        engine::GameObject& letter = Place("HewingLetter", {static_cast<float>(index), 3});
        SetKeys(letter, {{"letter", std::to_string(index), type}});
        return *letter.GetComponent<CollectableHewingLetter>();
    }
    // A respawn: the level scene loads again.
    void Reload() { engine::SceneManager::Get().sceneLoaded.Invoke(*scene_, engine::LoadSceneMode::Single); }

    HewingLettersSystem* letters_ = nullptr;
    // Goes up once for each HewingLettersCollected event, not for each letter.
    CountingListener collected_;
    engine::Scene* scene_ = nullptr;
};

TEST_F(LettersTest, LettersTakenBeforeARespawnStayGoneButCountAgain) {
    // The model holds what was taken before the respawn, so it is filled before the reload.
    model_->CollectedLettersIndices = {0, 3};
    Reload();
    std::vector<CollectableHewingLetter*> placed;
    std::vector<engine::Ref<engine::GameObject>> held;
    for (int i = 0; i < 6; ++i) {
        placed.push_back(&Letter(i));
        held.emplace_back(&placed.back()->gameObject());
    }
    Step(2);
    EXPECT_FALSE(held[0]);
    EXPECT_FALSE(held[3]);
    // Letters 0 and 3 remove themselves yet still count as taken: 6 - 2 = 4.
    EXPECT_EQ(letters_->LettersLeft(), 4);
    // Leaves one letter, so the event must not have come yet; letter 5 then completes the set.
    for (int i : {1, 2, 4}) placed[static_cast<size_t>(i)]->Collect(nullptr);
    EXPECT_EQ(collected_.count, 0);
    placed[5]->Collect(nullptr);
    EXPECT_EQ(collected_.count, 1);
    EXPECT_TRUE(model_->AlreadyCollectedEveryLetter());

    // All six taken: after the next respawn they all remove themselves and pay nothing again.
    Reload();
    // Points the old handles at the newly placed letters, so the checks below concern this second
    // set.
    for (int i = 0; i < 6; ++i) held[static_cast<size_t>(i)].Reset(&Letter(i).gameObject());
    Step(2);
    for (const auto& letter : held) EXPECT_FALSE(letter);
    // Unlike after the first reload, the removed letters are not counted: the number stays at the
    // full 6, so the set cannot complete and raise the event again.
    EXPECT_EQ(letters_->LettersLeft(), 6);
    EXPECT_EQ(collected_.count, 1);
}

TEST_F(LettersTest, BadOrDuplicateLettersCountNothing) {
    // Created before the letters are stepped, so that it catches the errors they log.
    engine::LogCapture log;
    Reload();
    engine::GameObject& missing = Place("HewingLetter", {0, 0});
    SetKeys(missing, {});
    auto& wrongType = Letter(1, KeyValue::ValueTypes::Integer);
    // Valid indices run from 0 to 5, so 6 and -1 test just past both ends.
    auto& outside = Letter(6);
    auto& negative = Letter(-1);
    auto& first = Letter(2);
    auto& duplicate = Letter(2);
    Step(2);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "couldnt get key value: \"letters\""));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "incorrect value type"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "letter 6 of 'HewingLetter"));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "at (6, 3)"));
    // Collects the rejected letters too: logging an error is not enough, they must also leave the
    // count and the model alone.
    for (auto* letter : {missing.GetComponent<CollectableHewingLetter>(), &wrongType, &outside, &negative, &first, &duplicate})
        letter->Collect(nullptr);
    // Six less the one valid letter; the second letter 2 must neither lower the count nor be
    // stored twice.
    EXPECT_EQ(letters_->LettersLeft(), 5) << "only the first letter 2 counts";
    EXPECT_EQ(model_->CollectedLettersIndices, std::vector<int>{2});
}

}  // namespace
}  // namespace levelobjectstest
