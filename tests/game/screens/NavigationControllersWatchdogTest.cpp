/*
 * Checks that two-player play stops while a player lacks a pad, and that a popup shows which pad
 * is missing. The watchdog learns of a second hero through an injected interface, which a plain
 * flag stands in for here, and its status check either lets play go on or opens the popup. From
 * then on the popup works in its own frames: it blinks the missing pad's icon and closes itself
 * once the pad is back, with no further call to the watchdog.
 */
#include <gtest/gtest.h>

#include "NavigationFixture.h"
#include "engine/core/Log.h"
#include "engine/di/Container.h"
#include "engine/input/Player.h"
#include "engine/ui/Image.h"
#include "screens/navigation/ControllersWatchdog.h"
#include "screens/navigation/ISecondPlayerPresence.h"
#include "screens/navigation/NoControllersPopup.h"

namespace navigationtest {
namespace {

// Stands for the players controller: whether it holds a second hero.
struct SecondHero : Navigation::ISecondPlayerPresence {
    bool present = false;
    bool HasSecondPlayer() const override { return present; }
};

class WatchdogTest : public NavigationFixture {
protected:
    void SetUp() override {
        NavigationFixture::SetUp();
        auto& popupObject = Rect("NoControllers").gameObject();
        mainIcon = &Rect("MainPad", &popupObject.transform()).gameObject().AddComponent<engine::ui::Image>();
        secondIcon = &Rect("SecondPad", &popupObject.transform()).gameObject().AddComponent<engine::ui::Image>();
        popup = &popupObject.AddComponent<NoControllersPopup>();
        enginetest::SetFields(*popup, R"({"MainPlayerController": "#main", "SecondPlayerController": "#second",
                                          "BlinkFrequency": 2})",
                              {{"main", mainIcon}, {"second", secondIcon}});
        // Closed from the start, so an open popup later on is the watchdog's doing.
        popupObject.SetActive(false);
        watchdog = &engine::GameObject::Create("Watchdog").AddComponent<ControllersWatchdog>();
        enginetest::SetFields(*watchdog, R"({"NoControllersPopup": "#popup"})", {{"popup", popup}});
        container.Bind<Navigation::ISecondPlayerPresence>().FromInstance(&secondHero);
        // Injection is asked for by hand because the watchdog is created directly. Without it
        // IsMultiplayer would stay false, whatever the flag says.
        container.Inject(*watchdog);
    }
    // The pointer is dereferenced without a check, so the id must belong to an existing player.
    static engine::input::Player& P(int id) { return *engine::input::Input::GetPlayer(id); }
    bool PopupOpen() const { return popup->gameObject().activeSelf(); }

    engine::di::Container container;
    SecondHero secondHero;
    engine::ui::Image* mainIcon = nullptr;
    engine::ui::Image* secondIcon = nullptr;
    NoControllersPopup* popup = nullptr;
    ControllersWatchdog* watchdog = nullptr;
};

TEST_F(WatchdogTest, OnePlayerNeedsNoPad) {
    P(1).SetPlaying(true);  // joined, but no second hero in the game yet
    EXPECT_FALSE(watchdog->IsMultiplayer());
    EXPECT_TRUE(watchdog->CheckPlayerControllerStatus());
    EXPECT_FALSE(PopupOpen());

    auto& unbound = engine::GameObject::Create("Unbound").AddComponent<ControllersWatchdog>();
    // An empty container leaves the presence unbound, and the watchdog must take that as a single
    // player and not fail.
    engine::di::Container empty;
    empty.Inject(unbound);
    EXPECT_FALSE(unbound.IsMultiplayer()) << "without a players controller nobody holds a second hero";
}

TEST_F(WatchdogTest, AMissingPadStopsTwoPlayerPlayUntilItIsBack) {
    // A new pad goes to the first player without one, so pad 0 serves the first player and pad 1
    // the second. Unplugging pad 1 below therefore leaves the second player without a pad.
    PlugPad(0);
    PlugPad(1);
    secondHero.present = true;
    ASSERT_TRUE(watchdog->IsMultiplayer());
    EXPECT_TRUE(watchdog->CheckPlayerControllerStatus());

    UnplugPad(1);
    // Asked while the popup is still closed: its answer about the pads does not depend on being
    // shown.
    EXPECT_FALSE(popup->SecondPlayerHasController());
    EXPECT_FALSE(watchdog->CheckPlayerControllerStatus());
    ASSERT_TRUE(PopupOpen());
    // One flag per state of the icon: each step sets the one that matches. The period is 0.5 s, so
    // 0.8 s is long enough to see both states.
    bool secondBlinked = false, secondLit = false;
    for (int i = 0; i < 40; ++i) {  // 0.8 s at two blinks a second
        Step();
        EXPECT_TRUE(mainIcon->enabled()) << "a present pad stays lit";
        (secondIcon->enabled() ? secondLit : secondBlinked) = true;
    }
    EXPECT_TRUE(secondLit && secondBlinked) << "the missing pad blinks";
    EXPECT_FALSE(watchdog->CheckPlayerControllerStatus()) << "still missing";

    PlugPad(1);
    // PlugPad already runs one step; this one gives the popup a further frame to notice the pad
    // and close.
    Step();
    EXPECT_FALSE(PopupOpen()) << "the popup closes by itself";
    EXPECT_TRUE(watchdog->CheckPlayerControllerStatus());
}

TEST_F(WatchdogTest, BlinkIsOnInTheSecondHalfOfEachPeriod) {
    struct Case {
        double time;
        bool on;
    } cases[] = {{0.0, false}, {0.2, false}, {0.25, true}, {0.49, true}, {0.5, false}, {10.3, true}};
    // Two blinks a second make a period of 0.5 s, lit from 0.25 s on. So 10.3 is 20 whole periods
    // plus 0.3 and is lit, while 0.5 starts a new period and is dark.
    for (const Case& c : cases) EXPECT_EQ(popup->BlinkOn(c.time), c.on) << "t = " << c.time;
}

TEST_F(WatchdogTest, WithoutItsPopupTheCheckStillStopsPlayAndSaysWhy) {
    enginetest::SetFields(*watchdog, R"({"NoControllersPopup": null})");
    // One pad for two heroes must fail the check. With the popup reference cleared, the logged
    // error is what tells the reason.
    PlugPad(0);
    secondHero.present = true;
    engine::LogCapture log;
    EXPECT_FALSE(watchdog->CheckPlayerControllerStatus());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no NoControllersPopup"));
}

}  // namespace
}  // namespace navigationtest
