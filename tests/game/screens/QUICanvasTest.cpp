/*
 * Drives a master canvas and its screens through registration, showing, hiding and name lookup on
 * a headless engine where one Step is a 0.02 s frame. A layer is built while its object is
 * inactive, because activating it is what registers the canvases below it, and a canvas gathers
 * its elements when it is first enabled; fields and children therefore have to be in place before
 * those moments. Show and HideAll start routines that run as far as they can inside the call and
 * then wait on element states, so the tests count frames to tell work done at once from work that
 * waits.
 */
#include <gtest/gtest.h>

#include "QUIFixture.h"

namespace {

using namespace quitest;
using QUI::UICanvas;
using QUI::UIMasterCanvas;

class QUICanvas : public QUIFixture {};

TEST_F(QUICanvas, RegistrationTakesEveryCanvasBelowHidesThemAndKeepsAttachedOnesApart) {
    // Capturing starts before any canvas exists, so the last check covers building the layer as
    // well as activating it.
    engine::LogCapture log;
    UIMasterCanvas& layer = MakeLayer();
    UICanvas& a = AddCanvas(layer, "A");
    UICanvas& b = AddCanvas(layer, "B");
    b.gameObject().SetActive(false);
    // Group has no canvas of its own. C below it shows that the search goes past direct children
    // and past objects without a canvas.
    engine::GameObject& group = MakeObject("Group", &layer.transform());
    UICanvas& c = AddCanvas(group.transform(), "C");
    auto& attached = AddCanvas<QUI::UIAttachedCanvas>(layer, "Attached");
    Activate(layer);

    ASSERT_EQ(layer.Canvases().size(), 3u);
    EXPECT_EQ(layer.Canvases()[0].get(), &a);
    EXPECT_EQ(layer.Canvases()[1].get(), &b) << "inactive canvases are registered too";
    EXPECT_EQ(layer.Canvases()[2].get(), &c) << "in hierarchy order, depth first";
    ASSERT_EQ(layer.AttachedCanvases().size(), 1u);
    EXPECT_EQ(layer.AttachedCanvases()[0].get(), &attached);
    // The list mixes two canvas types, and the cast gives the range one common pointer type.
    for (UICanvas* each : {&a, &b, &c, static_cast<UICanvas*>(&attached)}) {
        EXPECT_FALSE(Active(*each)) << each->CanvasName();
        EXPECT_EQ(each->MasterCanvas(), &layer) << each->CanvasName();
    }
    EXPECT_FALSE(layer.AnyCanvasVisible());
    EXPECT_FALSE(log.Contains("UICanvas Awake Started")) << "hidden before they were ever enabled";
}

TEST_F(QUICanvas, ShowingWhileNothingIsVisibleRunsEveryStepInsideTheCall) {
    UIMasterCanvas& layer = MakeLayer();
    UICanvas& empty = AddCanvas(layer, "Empty");
    auto& attached = AddCanvas<QUI::UIAttachedCanvas>(layer, "Extra");
    // Being below the layer is not enough to come along with a screen: the owner's own list
    // decides which attached canvases are shown with it.
    empty.AttachedCanvases.emplace_back(&attached);
    Activate(layer);
    std::vector<std::string> events;
    empty.OnInAnimationStart.AddListener(this, [&] { events.push_back("in start"); });
    empty.OnInAnimationEnd.AddListener(this, [&] { events.push_back("in end"); });
    // Created after Activate, so lines logged during registration stay out of the exact comparison
    // below.
    engine::LogCapture log;

    // The callback notes whether the canvas is active at the moment it runs, which pins activation
    // before the started callback. No Step follows, so whatever is checked next must have happened
    // inside this call.
    UICanvas* shown = layer.Show("Empty", [&] { events.push_back(Active(empty) ? "started, active" : "started"); });

    EXPECT_EQ(shown, &empty);
    EXPECT_TRUE(Active(empty));
    EXPECT_TRUE(Active(attached)) << "attached canvases come along";
    EXPECT_EQ(events, (std::vector<std::string>{"started, active", "in start", "in end"}))
        << "a canvas without elements ends its show in the step that starts it";
    // The whole sequence is compared, so an added, dropped or reordered log line fails the test.
    // The hiding phase reports itself even with 0 visible canvases, and the attached canvas is
    // enabled before the started callback runs.
    std::vector<std::string> expected = {
        "Showing Canvas Empty routine started, mode is SingleSync",
        "found visible canvases 0",
        "Hid Every Canvas",
        "Empty UICanvas Awake Started",
        "Empty UICanvas Awake End",
        "Showing attached canvases",
        "Extra UICanvas Awake Started",
        "Extra UICanvas Awake End",
        "invoking started showing callback",
        "showing canvas Empty",
    };
    std::vector<std::string> lines;
    for (const auto& e : log.Entries()) lines.push_back(e.message);
    EXPECT_EQ(lines, expected);
}

TEST_F(QUICanvas, TheElementListIsFixedAtTheFirstEnable) {
    UIMasterCanvas& layer = MakeLayer();
    UICanvas& all = AddCanvas(layer, "All");
    // An element on the canvas object itself counts too, and comes before the children.
    UIElement& own = all.gameObject().AddComponent<UIElement>();
    UIElement& child = AddElement(all, "Child");
    UIElement& grandchild = AddElement(child.transform(), "Grandchild");
    UIElement& hidden = AddElement(all, "Hidden");
    hidden.gameObject().SetActive(false);
    MakeObject("Plain", &all.transform());

    UICanvas& roots = AddCanvas(layer, "Roots");
    // With _rootsOnly set, the two rules differ twice: Second is listed although inactive, and
    // Deep is left out because it is a grandchild.
    SetFields(roots, R"({"_rootsOnly": true})");
    UIElement& first = AddElement(roots, "First");
    UIElement& second = AddElement(roots, "Second");
    second.gameObject().SetActive(false);
    AddElement(first.transform(), "Deep");
    Activate(layer);

    layer.Show("All");
    std::vector<UIElement*> got;
    for (auto& e : all.Elements()) got.push_back(e.get());
    EXPECT_EQ(got, (std::vector<UIElement*>{&own, &child, &grandchild})) << "active objects only, the canvas's own first";
    for (UIElement* e : got) EXPECT_EQ(e->MasterCanvas(), &layer);
    // The master is handed to listed elements; one skipped for being inactive keeps a null master.
    EXPECT_EQ(hidden.MasterCanvas(), nullptr);

    // Hidden is now active, so gathering again on the second show of All would give 4 elements.
    // The detour through Roots makes All go inactive and be enabled anew.
    hidden.gameObject().SetActive(true);
    layer.Show("Roots");
    Step(2);
    layer.Show("All");
    EXPECT_EQ(all.Elements().size(), 3u) << "the list is not rebuilt";

    got.clear();
    for (auto& e : roots.Elements()) got.push_back(e.get());
    EXPECT_EQ(got, (std::vector<UIElement*>{&first, &second})) << "roots only: direct children, inactive ones too";
}

TEST_F(QUICanvas, ACanvasEnabledWithoutAMasterSaysSo) {
    engine::LogCapture log;
    auto& go = MakeObject("Loose", nullptr);
    // Switched off while it is put together, so that the element is already there when the canvas
    // is first enabled.
    go.SetActive(false);
    auto& canvas = go.AddComponent<UICanvas>();
    UIElement& e = AddElement(canvas, "E");
    go.SetActive(true);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Master Canvas is not specified!"));
    // The missing master is reported but does not stop the element list from being built; the
    // elements just have no master to receive.
    EXPECT_EQ(canvas.Elements().size(), 1u);
    EXPECT_EQ(e.MasterCanvas(), nullptr);
}

TEST_F(QUICanvas, ElementsWithoutInAnimationAreIdleAtOnceOthersWaitTheSumOfBothAnimations) {
    UIMasterCanvas& layer = MakeLayer();
    UICanvas& canvas = AddCanvas(layer, "Canvas");
    UIElement& still = AddElement(canvas, "Still");
    UIElement& moving = AddElement(canvas, "Moving", {100, 50});
    // Both tweens use their default duration of 0.5 s. The slide is delayed by 0.2 s and ends at
    // 0.7 s, the scale ends at 0.5 s, yet the element stays AnimatingIn for the sum of all four
    // values, 1.2 s or 60 frames.
    SlideAndScaleIn(moving, {0, -300}, 0.2f, 0);
    Activate(layer);
    int ended = 0;
    canvas.OnInAnimationEnd.AddListener(this, [&] { ++ended; });

    layer.Show("Canvas");
    EXPECT_EQ(still.ElementState(), State::Idle);
    EXPECT_EQ(moving.ElementState(), State::AnimatingIn);
    // Rest position plus offset: (100, 50) + (0, -300) = (100, -250). The pose is taken inside
    // Show, so the element is not seen at rest before it slides in.
    EXPECT_EQ(moving.Rect().anchoredPosition(), (engine::Vec2{100, -250})) << "starts at the hidden pose";
    EXPECT_EQ(moving.Rect().localScale(), (engine::Vec3{0, 0, 0}));

    Step(35);  // 0.7 s: both tweens are done
    EXPECT_NEAR(moving.Rect().anchoredPosition().y, 50, 1e-3f);
    EXPECT_NEAR(moving.Rect().localScale().x, 1, 1e-4f);
    Step(24);  // 1.18 s
    EXPECT_EQ(moving.ElementState(), State::AnimatingIn) << "the wait is 0.5 + 0.2 + 0.5 + 0, not the longer one";
    EXPECT_EQ(ended, 0);
    Step(1);  // 1.2 s
    EXPECT_EQ(moving.ElementState(), State::Idle);
    // The canvas waits on its elements' states, so it gets one more frame to notice the last one
    // turning idle before the count is read.
    Step(1);
    EXPECT_EQ(ended, 1);
}

TEST_F(QUICanvas, ShowingTheVisibleCanvasAgainHidesItFirstThenShowsItAgain) {
    UIMasterCanvas& layer = MakeLayer();
    UICanvas& canvas = AddCanvas(layer, "Menu");
    UIElement& e = AddElement(canvas, "E");
    // E has an out-animation but none for coming in, so the time spent below is all hiding, and E
    // is idle as soon as the canvas is shown again.
    ScaleOut(e, 0.2f);
    Activate(layer);
    layer.Show("Menu");
    Step(2);
    std::vector<std::string> events;
    canvas.OnOutAnimationEnd.AddListener(this, [&] { events.push_back("out end"); });
    canvas.OnInAnimationStart.AddListener(this, [&] { events.push_back("in start"); });
    // Starts after the first show, so the enable line counted below can come from the second one
    // alone.
    engine::LogCapture log;

    bool started = false;
    layer.Show("Menu", [&] { started = true; });
    EXPECT_TRUE(log.Contains("found visible canvases 1"));
    EXPECT_TRUE(log.Contains("Hiding Canvas Menu (QUI.UICanvas)"));
    EXPECT_EQ(e.ElementState(), State::AnimatingOut);
    EXPECT_FALSE(started);
    // 10 frames cover the 0.2 s scale-out. The canvas finds its element hidden one frame later, so
    // a full hide takes 11 frames; other tests here step by 11 for the same reason.
    Step(10);  // 0.2 s: the element is hidden; its canvas sees it on the next frame
    EXPECT_FALSE(started);
    Step();
    EXPECT_TRUE(started) << "hidden, deactivated, activated again";
    EXPECT_TRUE(Active(canvas));
    EXPECT_EQ(log.Count("Menu UICanvas Awake Started"), 1u) << "its enable logic ran again";
    EXPECT_EQ(events, (std::vector<std::string>{"out end", "in start"}));
    EXPECT_EQ(e.ElementState(), State::Idle);
}

TEST_F(QUICanvas, HidingOneAfterAnotherVersusHideAllTogether) {
    UIMasterCanvas& layer = MakeLayer();
    UICanvas& a = AddCanvas(layer, "A");
    UICanvas& b = AddCanvas(layer, "B");
    UICanvas& c = AddCanvas(layer, "C");
    for (UICanvas* each : {&a, &b}) ScaleOut(AddElement(*each, "E"), 0.2f);
    Activate(layer);
    // Two canvases visible at once: the second one shown outside the master (as a scene may leave it).
    layer.Show("A");
    // Going through the layer would hide A first. Activating B and running its routine on B itself
    // leaves both visible.
    b.gameObject().SetActive(true);
    b.StartRoutine(b.Show());
    Step();

    // Hiding before a show is sequential: 11 frames for A, then 11 for B, and C appears after 22.
    layer.Show("C");
    Step(11);  // A is hidden; B only now starts
    EXPECT_FALSE(Active(a));
    EXPECT_TRUE(Active(b));
    EXPECT_FALSE(Active(c));
    Step(11);
    EXPECT_FALSE(Active(b));
    EXPECT_TRUE(Active(c));

    layer.Show("A");
    b.gameObject().SetActive(true);
    b.StartRoutine(b.Show());
    Step();
    // HideAll runs the same two 0.2 s animations side by side, so 11 frames are enough for both,
    // and no canvas is shown afterwards.
    layer.HideAll();
    Step(11);
    EXPECT_FALSE(Active(a));
    EXPECT_FALSE(Active(b)) << "HideAll hides them at the same time";
    EXPECT_FALSE(Active(c));
    EXPECT_FALSE(layer.AnyCanvasVisible());
}

TEST_F(QUICanvas, AttachedCanvasesHideWithTheirOwner) {
    UIMasterCanvas& layer = MakeLayer();
    UICanvas& owner = AddCanvas(layer, "Owner");
    auto& attached = AddCanvas<QUI::UIAttachedCanvas>(layer, "Attached");
    UIElement& ae = AddElement(attached, "E");
    ScaleOut(ae, 0.1f);
    owner.AttachedCanvases.emplace_back(&attached);
    UICanvas& other = AddCanvas(layer, "Other");
    Activate(layer);
    layer.Show("Owner");
    // Attached is active at this point as well, but it is not reported. If it were, the next show
    // would treat it as a screen to hide in its own right.
    EXPECT_EQ(layer.FindVisibleCanvases(), (std::vector<UICanvas*>{&owner})) << "attached canvases are not screens";

    layer.Show("Other");
    // Read without a Step: an owner with no elements goes inactive inside the call and does not
    // wait for its attached canvas, which is still scaling out.
    EXPECT_FALSE(Active(owner)) << "the owner has nothing to animate";
    EXPECT_TRUE(Active(attached));
    EXPECT_EQ(ae.ElementState(), State::AnimatingOut);
    // 5 frames for the 0.1 s scale-out and one for the canvas to notice.
    Step(6);
    EXPECT_FALSE(Active(attached));
    EXPECT_TRUE(Active(other));
}

TEST_F(QUICanvas, AnUnknownNameIsAnErrorAndLeavesTheRunningShowAlone) {
    UIMasterCanvas& layer = MakeLayer();
    UICanvas& a = AddCanvas(layer, "A");
    UICanvas& b = AddCanvas(layer, "B");
    ScaleOut(AddElement(a, "E"), 0.2f);
    Activate(layer);
    layer.Show("A");
    Step();
    // B is now waiting for A's 0.2 s scale-out, so the failed lookup below falls in the middle of
    // a running show.
    layer.Show("B");
    engine::LogCapture log;
    EXPECT_EQ(layer.Show("Nope"), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Couldn't find canvas by name: Nope"));
    // Long enough for A to finish hiding. Had the failed lookup stopped the routine, B would still
    // be inactive here.
    Step(11);
    EXPECT_TRUE(Active(b)) << "the show of B went on";
}

TEST_F(QUICanvas, TheNameHashIsTakenAtTheFirstLookup) {
    UIMasterCanvas& layer = MakeLayer();
    UICanvas& a = AddCanvas(layer, "Alpha");
    Activate(layer);
    // Reading the hash before the rename fixes it. From then on the canvas answers to Alpha, and
    // its new object name finds nothing.
    EXPECT_EQ(a.HashCode(), UICanvas::HashOfName("Alpha"));
    a.gameObject().SetName("Renamed");
    EXPECT_EQ(layer.Show("Alpha"), &a);
    EXPECT_EQ(layer.Show("Renamed"), nullptr);
}

TEST_F(QUICanvas, WithTheClockStoppedElementsStayAtTheirHiddenPose) {
    UIMasterCanvas& layer = MakeLayer();
    UICanvas& canvas = AddCanvas(layer, "Canvas");
    UIElement& e = AddElement(canvas, "E", {0, 0});
    SlideAndScaleIn(e, {40, 0}, 0, 0);
    Activate(layer);
    // Stopped before the show, so no game time passes from the first frame of the animation on.
    // The scale is global; the fixture sets it back to 1 on teardown even if an assertion ends the
    // test early.
    engine::Time::SetTimeScale(0);
    layer.Show("Canvas");
    Step(100);
    EXPECT_EQ(e.ElementState(), State::AnimatingIn);
    EXPECT_EQ(e.Rect().anchoredPosition(), (engine::Vec2{40, 0}));
    EXPECT_EQ(e.Rect().localScale(), (engine::Vec3{0, 0, 0}));
    engine::Time::SetTimeScale(1);
    // With no delays the wait is 0.5 + 0.5 = 1 s, or 50 frames, plus one to spare. The 100 frames
    // at scale 0 counted for nothing.
    Step(51);
    EXPECT_EQ(e.ElementState(), State::Idle);
}

}  // namespace
