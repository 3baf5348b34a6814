/*
 * Tests the controller that switches between full screens in one layer and popups in another. A
 * screen is looked up by its C++ type among the direct children of its layer; whatever is visible
 * animates out first, and only then is the new screen activated and its callback run. The first
 * fixture builds such a scene by hand, a derived one adds a real UI system for hover queries, and
 * the last loads a scene from content files. Time is stepped in frames of 0.02 s, so the 0.2 s
 * scale-out used here lasts ten frames and tests step eleven.
 */
#include <gtest/gtest.h>

#include <vector>

#include "QUIFixture.h"
#include "engine/core/Content.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/UI.h"
#include "engine/ui/UISystem.h"
#include "screens/ui_controller/LoadingScreenViewController.h"
#include "screens/ui_controller/UIController.h"

namespace uicontrollertest {

// Screen controllers of the test scene; each counts its enables (its enable-time logic).
class CountingController : public Game::UI::ViewControllerBase {
public:
    // The count tells apart cases that look the same at the end: 2 means a screen was hidden and
    // shown again, 0 that it was never activated at all.
    void OnEnable() override { ++enables; }
    int enables = 0;
};
// The types are empty because the controller tells screens apart by type alone. Each stands for
// one case of the lookup.
class FirstScreen : public CountingController {};
class SecondScreen : public CountingController {};
class DeepScreen : public CountingController {};
class PausePopup : public CountingController {};
class OtherPopup : public CountingController {};
class NoCanvasScreen : public CountingController {};

// The registered name is the one the controller prints when it can't find a screen of that type.
WOODHEW_TYPE(FirstScreen, "Tests.UI.FirstScreen") {}
WOODHEW_TYPE(SecondScreen, "Tests.UI.SecondScreen") {}
WOODHEW_TYPE(DeepScreen, "Tests.UI.DeepScreen") {}
WOODHEW_TYPE(PausePopup, "Tests.UI.PausePopup") {}
WOODHEW_TYPE(OtherPopup, "Tests.UI.OtherPopup") {}
WOODHEW_TYPE(NoCanvasScreen, "Tests.UI.NoCanvasScreen") {}

using namespace quitest;
using Game::UI::UIController;

// The screen layer has five direct children, in this order: Plain, First, Second, Holder and
// NoCanvas. Deep sits one level lower, inside Holder. Tests that count the steps of the search
// rely on this order and number, so a new child changes what they expect.
class UIControllerTest : public QUIFixture {
protected:
    void SetUp() override {
        QUIFixture::SetUp();
        screens = &MakeLayer("Screens");
        popups = &MakeLayer("Popups");
        // Screens: a plain canvas first, so the walk counts past it.
        AddCanvas(*screens, "Plain");
        first = &AddScreen<FirstScreen>(*screens, "First");
        second = &AddScreen<SecondScreen>(*screens, "Second");
        // Holder has a canvas but no screen controller, so Deep can be reached only by a search
        // that goes below the direct children.
        engine::GameObject& holder = AddCanvas(*screens, "Holder").gameObject();
        deep = &AddScreen<DeepScreen>(holder.transform(), "Deep");
        // Has a controller but no canvas: the lookup by type succeeds, yet there is nothing that
        // could be shown.
        noCanvas = &MakeObject("NoCanvas", &screens->transform()).AddComponent<NoCanvasScreen>();
        pause = &AddScreen<PausePopup>(*popups, "Pause");
        other = &AddScreen<OtherPopup>(*popups, "Other");
        Activate(*screens);
        Activate(*popups);
        auto& go = MakeObject("UI", nullptr);
        // Kept inactive until both layers are wired, so that the controller's start-up code runs
        // with its fields set.
        go.SetActive(false);
        controller = &go.AddComponent<UIController>();
        SetFields(*controller, R"({"_masterCanvas": "#screens", "_popupsCanvas": "#popups"})",
                   {{"screens", screens}, {"popups", popups}});
        go.SetActive(true);
    }

    // A screen: its object has a canvas and the controller; one element that scales out in 0.2 s.
    template <class T>
    T& AddScreen(engine::Transform& parent, const std::string& name) {
        // The controller goes on the same object as the canvas, which is where ElementOf looks for
        // it. The element's scale-out is what makes hiding take time; the tests that act halfway
        // through a hide depend on it.
        QUI::UICanvas& canvas = AddCanvas(parent, name);
        ScaleOut(AddElement(canvas, name + " element"), 0.2f);
        return canvas.gameObject().AddComponent<T>();
    }
    // Lets tests pass a layer directly; the other overload takes a transform, so a screen can also
    // be nested, as Deep is.
    template <class T>
    T& AddScreen(QUI::UIMasterCanvas& layer, const std::string& name) {
        return AddScreen<T>(layer.transform(), name);
    }
    // Works for screens made with AddScreen, which have a canvas with one element. It must not be
    // used on NoCanvas, where there is no canvas to read.
    static UIElement& ElementOf(const engine::Component& screen) {
        return *screen.gameObject().GetComponent<QUI::UICanvas>()->Elements().front();
    }

    QUI::UIMasterCanvas* screens = nullptr;
    QUI::UIMasterCanvas* popups = nullptr;
    FirstScreen* first = nullptr;
    SecondScreen* second = nullptr;
    DeepScreen* deep = nullptr;
    NoCanvasScreen* noCanvas = nullptr;
    PausePopup* pause = nullptr;
    OtherPopup* other = nullptr;
    UIController* controller = nullptr;
};

// With nothing to animate out there is nothing to wait for, so the whole switch happens inside the
// call and no frame is stepped here.
TEST_F(UIControllerTest, ShowWhileNothingIsVisibleHasCalledBackBeforeItReturns) {
    EXPECT_EQ(UIController::Instance(), controller);
    engine::LogCapture log;
    SecondScreen* calledWith = nullptr;
    bool activeInCallback = false;
    SecondScreen* shown = controller->Show<SecondScreen>([&](SecondScreen* s) {
        calledWith = s;
        // Read inside the callback, since a check after the call could not tell whether activation
        // came before or after it.
        activeInCallback = Active(*s);
    });
    EXPECT_EQ(shown, second);
    EXPECT_EQ(calledWith, second);
    EXPECT_TRUE(activeInCallback);
    EXPECT_EQ(second->enables, 1);
    // Hiding comes first, then the search, then the showing. Plain is step 0, First step 1 and
    // Second step 2, and the search stops at the match without visiting Holder or NoCanvas.
    std::vector<std::string> expected = {"Hiding All Canvases", "foreach iteration 0", "foreach iteration 1",
                                         "foreach iteration 2", "Showing view controller Second SecondScreen"};
    std::vector<std::string> lines;
    // Only the lines that start with one of these three texts are compared, so other log output
    // does not disturb the order check.
    for (const auto& e : log.Entries())
        if (e.message.find("foreach") == 0 || e.message.find("Hiding All") == 0 || e.message.find("Showing view") == 0)
            lines.push_back(e.message);
    EXPECT_EQ(lines, expected);
}

TEST_F(UIControllerTest, ShowingTheVisibleScreenAgainRunsItsEnableLogicAgain) {
    controller->Show<FirstScreen>();
    Step(2);
    int calls = 0;
    // A screen that is already up is treated like any other: it is hidden first and then shown,
    // which is why the callback has to wait.
    controller->Show<FirstScreen>([&](FirstScreen*) { ++calls; });
    EXPECT_EQ(calls, 0) << "it animates out first";
    EXPECT_EQ(ElementOf(*first).ElementState(), State::AnimatingOut);
    // Ten frames for the scale-out and one more for the switch that follows it.
    Step(11);
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(Active(*first));
    EXPECT_EQ(first->enables, 2);
    EXPECT_EQ(ElementOf(*first).ElementState(), State::Idle);
}

TEST_F(UIControllerTest, ALaterShowCancelsTheCallbackOfAnEarlierOne) {
    controller->Show<FirstScreen>();
    Step();
    int firstCalls = 0, secondCalls = 0;
    controller->Show<SecondScreen>([&](SecondScreen*) { ++firstCalls; });
    // Three of the ten frames of the hide have passed, so Second is still waiting when the next
    // request replaces it.
    Step(3);
    controller->Show<FirstScreen>([&](FirstScreen*) { ++secondCalls; });
    // Far longer than the hide needs, so a cancelled callback that was merely late would show up
    // here.
    Step(30);
    EXPECT_EQ(firstCalls, 0);
    EXPECT_EQ(second->enables, 0) << "never activated";
    EXPECT_EQ(secondCalls, 1);
    EXPECT_TRUE(Active(*first));
}

TEST_F(UIControllerTest, OnlyDirectChildrenCountAndPopupsGoAwayAnyway) {
    // A popup is put up first to show that Show sends popups away even when its own search then
    // finds nothing.
    controller->ShowPopup<PausePopup>();
    engine::LogCapture log;
    bool called = false;
    EXPECT_EQ(controller->Show<DeepScreen>([&](DeepScreen*) { called = true; }), nullptr);
    EXPECT_TRUE(log.Contains("UI Controller - Can't find view controller of type Tests.UI.DeepScreen"));
    // All five direct children are visited, because no match ends the search early.
    EXPECT_EQ(log.Count("foreach iteration "), 5u);
    EXPECT_EQ(ElementOf(*pause).ElementState(), State::AnimatingOut);
    Step(11);
    EXPECT_FALSE(Active(*pause));
    EXPECT_FALSE(called);
    EXPECT_EQ(deep->enables, 0);
}

TEST_F(UIControllerTest, AScreenWithoutACanvasIsReturnedButNeverShown) {
    engine::LogCapture log;
    bool called = false;
    EXPECT_EQ(controller->Show<NoCanvasScreen>([&](NoCanvasScreen*) { called = true; }), noCanvas);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't find canvas by name: NoCanvas"));
    // A few frames more make sure the callback was dropped and not just postponed.
    Step(5);
    EXPECT_FALSE(called);
}

TEST_F(UIControllerTest, AScreenChangeAndThePopupsLeavingRunTogether) {
    controller->Show<FirstScreen>();
    controller->ShowPopup<PausePopup>();
    Step();
    controller->Show<SecondScreen>();
    EXPECT_EQ(ElementOf(*first).ElementState(), State::AnimatingOut);
    EXPECT_EQ(ElementOf(*pause).ElementState(), State::AnimatingOut);
    // Eleven frames are enough for both only because the two hides overlap; one after the other
    // they would take twenty.
    Step(11);
    EXPECT_FALSE(Active(*pause));
    EXPECT_FALSE(Active(*first));
    EXPECT_TRUE(Active(*second));
}

TEST_F(UIControllerTest, PopupsShowOverTheScreenAndAreActiveOnReturn) {
    controller->Show<FirstScreen>();
    engine::LogCapture log;
    PausePopup* p = controller->ShowPopup<PausePopup>();
    EXPECT_EQ(p, pause);
    EXPECT_TRUE(Active(*pause)) << "its enable logic has run when the call returns";
    EXPECT_EQ(pause->enables, 1);
    EXPECT_TRUE(Active(*first)) << "the screens stay";
    EXPECT_EQ(controller->GetPopup<OtherPopup>(), other);
    EXPECT_FALSE(Active(*other)) << "GetPopup shows nothing";
    // FirstScreen exists, but in the other layer. Popup lookups search the popup layer alone and
    // answer null.
    EXPECT_EQ(controller->ShowPopup<FirstScreen>(), nullptr);
    EXPECT_EQ(controller->GetPopup<FirstScreen>(), nullptr);
    EXPECT_FALSE(log.Contains("Can't find")) << "a missing popup is silent";
    // The search through the popups does not log its steps, unlike the one through the screens.
    EXPECT_FALSE(log.Contains("foreach iteration"));

    // Clears the popup layer only, so the screen below has to survive it.
    controller->HidePopups();
    Step(11);
    EXPECT_FALSE(Active(*pause));
    EXPECT_TRUE(Active(*first));
}

TEST_F(UIControllerTest, HideAllWhileTheOldScreenIsHidingStopsTheNewOneForGood) {
    controller->Show<FirstScreen>();
    controller->ShowPopup<PausePopup>();
    Step();
    bool called = false;
    controller->Show<SecondScreen>([&](SecondScreen*) { called = true; });
    Step(3);
    // The pending switch to Second must be dropped here. If only the visible canvases were hidden,
    // Second would come up as soon as First had finished its animation.
    controller->HideAll();
    Step(30);
    EXPECT_FALSE(called);
    EXPECT_EQ(second->enables, 0);
    EXPECT_FALSE(Active(*first));
    EXPECT_FALSE(Active(*pause));
    EXPECT_FALSE(screens->AnyCanvasVisible());
}

// Neither layer field is set on this controller. The calls must then throw std::logic_error
// instead of going through a null layer.
TEST_F(UIControllerTest, AMissingLayerIsReportedNotTouched) {
    auto& go = MakeObject("Bare", nullptr);
    auto& bare = go.AddComponent<UIController>();
    EXPECT_THROW(bare.Show<FirstScreen>(), std::logic_error);
    EXPECT_THROW(bare.HidePopups(), std::logic_error);
}

TEST_F(UIControllerTest, TheLoadingScreenIsAScreenControllerContentCanName) {
    const engine::TypeInfo* type = engine::TypeRegistry::Find("Game.UI.LoadingScreenViewController");
    ASSERT_NE(type, nullptr);
    // A type that content can name needs a factory. The check is fatal because the next line calls
    // it.
    ASSERT_TRUE(type->create);
    auto made = type->create();
    EXPECT_NE(dynamic_cast<Game::UI::ViewControllerBase*>(made.get()), nullptr);
    const engine::TypeInfo* base = engine::TypeRegistry::Find("Game.UI.ViewControllerBase");
    ASSERT_NE(base, nullptr);
    EXPECT_FALSE(base->create) << "the base is abstract";
}

// Puts a canvas with one 100 by 100 box at (10, 10) beside the hand-built screens. Anchors and
// pivot are all at zero, so the box covers 10 to 110 on both axes: (50, 50) lies inside it and
// (500, 500) outside.
class UIControllerHover : public UIControllerTest {
protected:
    void SetUp() override {
        // Must come first, because the controller wired at the end of this method is created
        // there.
        UIControllerTest::SetUp();
        engine::ui::Install(engine::Engine::Get());
        auto& canvasObject = engine::GameObject::Create("HUD", scene_);
        canvasObject.AddComponent<engine::ui::Canvas>();
        auto& box = MakeObject("Box", &canvasObject.transform());
        auto& rect = engine::ui::RequireRect(box);
        rect.SetAnchors({0, 0}, {0, 0});
        rect.SetPivot({0, 0});
        rect.SetSizeDelta({100, 100});
        rect.SetAnchoredPosition({10, 10});
        box.AddComponent<engine::ui::Image>();
        events = &engine::GameObject::Create("EventSystem", scene_).AddComponent<engine::ui::EventSystem>();
        SetFields(*controller, R"({"_eventSystem": "#events"})", {{"events", events}});
    }
    // The step after the move lets the UI system take in the new pointer position before a test
    // asks what is under it.
    void MoveMouse(engine::Vec2 p) {
        engine::ui::UISystem::Instance()->input().Pointer(engine::ui::UIInput::PointerInput::Kind::Move,
                                                         engine::ui::kMousePointerId, p);
        Step();
    }
    engine::ui::EventSystem* events = nullptr;
};

TEST_F(UIControllerHover, ListsTheUIUnderTheMouse) {
    // Starts with two empty entries, so results that were appended rather than replaced would give
    // a size of three.
    std::vector<engine::ui::RaycastResult> hits = {{}, {}};
    MoveMouse({50, 50});
    EXPECT_TRUE(controller->IsHoveringAnyUIObject(hits));
    ASSERT_EQ(hits.size(), 1u);
    EXPECT_EQ(hits[0].gameObject->name(), "Box");
    MoveMouse({500, 500});
    EXPECT_FALSE(controller->IsHoveringAnyUIObject(hits));
    EXPECT_TRUE(hits.empty()) << "a new list each time";
}

// The screens of a scene file: a layer of screens and one of popups, found, shown and hidden by
// the switcher, with a designer-wired button.
class UIControllerContent : public QUIFixture {
protected:
    void SetUp() override {
        QUIFixture::SetUp();
        std::string error;
        // A fatal failure in SetUp makes the test framework skip the test body, so no scene is
        // loaded from content that failed to open.
        ASSERT_TRUE(engine::Content::Initialize(std::string(WOODHEW_FIXTURES_DIR) + "/screens/qui", error)) << error;
    }
    void TearDown() override {
        // The scene manager is shared, so its builder and build list are emptied here and not left
        // for the next test. Content is reset last, once the fixture has been torn down.
        auto& sm = engine::SceneManager::Get();
        sm.SetBuilder(nullptr);
        sm.SetBuildList({});
        QUIFixture::TearDown();
        engine::Content::Reset();
    }
};

TEST_F(UIControllerContent, AScreenLayerFromContentShowsAnimatesAndHides) {
    engine::LogCapture log;
    engine::SceneManager::Get().LoadScene("Screens");
    Step();
    // A warning or error while loading fails the test with its own text, which points at the
    // broken entry in the scene file.
    for (const auto& e : log.Entries())
        if (e.level != engine::LogLevel::Info) ADD_FAILURE() << e.message;
    UIController* ui = UIController::Instance();
    ASSERT_NE(ui, nullptr);
    EXPECT_EQ(ui->gameObject().name(), "UI");

    FirstScreen* screen = ui->Show<FirstScreen>();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(Active(*screen));
    EXPECT_TRUE(engine::FindGameObject("FirstExtras")) << "its attached canvas is shown with it";
    auto* title = engine::FindGameObject("Title")->GetComponent<UIElement>();
    EXPECT_EQ(title->ElementState(), State::AnimatingIn);
    EXPECT_EQ(title->InitialAnchoredPosition(), (engine::Vec2{0, 200})) << "the 4:3 pose is not for this screen";
    // 36 frames are 0.72 s, just past the 0.7 s the title needs.
    Step(36);  // 0.4 + 0.1 + 0.2 s
    EXPECT_EQ(title->ElementState(), State::Idle);
    EXPECT_TRUE(title->AnimatingIdle());
    // Shown so that the button's HideAll has both layers to clear, not just the screens.
    EXPECT_TRUE(ui->ShowPopup<PausePopup>());

    engine::FindGameObject("Play")->GetComponent<engine::ui::Button>()->Press();
    Step(12);  // the 0.2 s bounce, then the wired HideAll; then the 0.2 s scale out
    Step(12);
    EXPECT_FALSE(Active(*screen));
    // The lookup found this object while it was shown. A null now means it went away together with
    // its screen.
    EXPECT_EQ(engine::FindGameObject("FirstExtras"), nullptr);
    EXPECT_EQ(engine::FindGameObject("Pause"), nullptr);
}

}  // namespace uicontrollertest
