// The reward pop-up sends hearts to the second hero exactly while the players' input manager says
// the second player plays (the pop-up itself is tested in tests/game/screens/OverlaysTest.cpp).

#include <gtest/gtest.h>

#include <vector>

#include "InputPlayersFixture.h"
#include "engine/core/DesignerFields.h"
#include "engine/di/Container.h"
#include "engine/input/Player.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "screens/overlays/RewardAnimationController.h"

namespace inputplayerstest {
namespace {

// Builds the pop-up by hand with plain transforms as fly targets and a heart template. Only the
// manager's playing flag changes between the passes of the test, so it alone decides the number of
// hearts.
class InputPlayersRewardTest : public InputPlayersFixture {
protected:
    void SetUp() override {
        InputPlayersFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
        InstallInput();
        // The pop-up is injected with this very manager, so a flag the test sets on the second
        // player is the one the pop-up reads.
        container.Bind<Game::InputPlayersManager>().FromInstance(&MakeManager());

        auto& go = engine::GameObject::Create("Reward");
        // Inactive until its fields are set and its services injected; switching it on at the end
        // lets its start-up code find everything in place.
        go.SetActive(false);
        root = &engine::ui::RequireRect(engine::GameObject::Create("Root"));
        root->SetLocalScale({1, 1, 1});
        head = &engine::ui::RequireRect(engine::GameObject::Create("Head"));
        head->SetParent(root, false);
        auto& headTarget = Target("HeadTarget", {300, 400, 0});
        auto& mainHearts = Target("Hearts1", {100, 500, 0});
        auto& secondHearts = Target("Hearts2", {700, 500, 0});
        auto& heartTemplate = engine::GameObject::CreateTemplate("Heart");
        heartTemplate.SetActive(false);
        auto& heart = engine::ui::RequireRect(heartTemplate);

        reward = &go.AddComponent<Game::UI::RewardAnimationController>();
        enginetest::SetFields(*reward,
                              R"({"_root": "#root", "_head": "#head", "_headFlyTargetPosition": "#headTarget",
                                  "_heartsMainPlayerTargetPosition": "#main", "_heartsSecondPlayerTargetPosition": "#second",
                                  "_heartPrefab": "#heart"})",
                              {{"root", root}, {"head", head}, {"headTarget", &headTarget}, {"main", &mainHearts},
                               {"second", &secondHearts}, {"heart", &heart}});
        container.Inject(*reward);
        go.SetActive(true);
    }
    static engine::Transform& Target(const char* name, engine::Vec3 at) {
        auto& t = engine::GameObject::Create(name).transform();
        t.SetPosition(at);
        return t;
    }
    // Hearts appear under the root beside the head, so the head is left out. Children already
    // marked for destruction may still be listed and are not counted.
    size_t Hearts() const {
        size_t n = 0;
        for (auto* c : root->children())
            if (c != head && !c->gameObject().IsDestroying()) ++n;
        return n;
    }

    engine::di::Container container;
    engine::ui::RectTransform *root = nullptr, *head = nullptr;
    Game::UI::RewardAnimationController* reward = nullptr;
};

TEST_F(InputPlayersRewardTest, HeartsGoToTheSecondHeroOnlyWhileTheSecondPlayerPlays) {
    // The third pass goes back to false, which shows that the choice is made anew at each Show and
    // that nothing sticks from the pass with two players.
    for (bool secondPlaying : {false, true, false}) {
        SCOPED_TRACE(secondPlaying);
        manager->SecondPlayer()->SetPlaying(secondPlaying);
        reward->Show();
        // Waits for the head to leave its resting place at {0, 0}. The limit of 200 frames turns a
        // head that never moves into a failed count instead of an endless loop.
        int frames = 0;
        while (head->anchoredPosition() == engine::Vec2{0, 0} && frames++ < 200) Step();
        // Four hearts fly to each hero who plays: 4 for one, 4 + 4 = 8 for two.
        EXPECT_EQ(Hearts(), secondPlaying ? 8u : 4u) << "the hearts leave with the head";
        // The 160 frames have to cover those 3 s, so this number depends on the length of a
        // stepped frame.
        Step(160);  // the last heart leaves after 2 s and lands 1 s later
        EXPECT_EQ(Hearts(), 0u);
    }
}

}  // namespace
}  // namespace inputplayerstest
