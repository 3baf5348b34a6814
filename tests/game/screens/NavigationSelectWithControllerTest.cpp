/*
 * Checks which SelectWithController holds the one most-important role, and how the holder steers
 * the event system's selection under keyboard, mouse and touch. MakeScreen builds a screen with
 * two elements and a disabled component whose events call a CallCounter; a test then picks the
 * input kind, enables the component, and reads the selection and the counts. A check can run on
 * enabling, in later frames and on a back press, and each may claim the role. The role is static,
 * so the base fixture clears it before and after a test.
 */
#include <gtest/gtest.h>

#include <string>

#include "NavigationFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Player.h"

namespace navigationtest {

// Counts the designer-bound calls it receives.
class CallCounter : public engine::Behaviour {
public:
    void Select() { ++selects; }
    void Deselect() { ++deselects; }
    void Back() { ++backs; }
    int selects = 0, deselects = 0, backs = 0;
};

// The events in MakeScreen's JSON name their methods by these strings, so the two places must be
// changed together.
WOODHEW_TYPE(CallCounter, "NavigationTest.CallCounter") {
    type.Method("Select", &CallCounter::Select);
    type.Method("Deselect", &CallCounter::Deselect);
    type.Method("Back", &CallCounter::Back);
}

namespace {

class SelectTest : public NavigationFixture {
protected:
    // Pointers into one built screen. They dangle once its root is destroyed, as happens at the
    // end of each pass in the forced-selection test.
    struct Screen {
        engine::ui::RectTransform* root = nullptr;
        engine::GameObject* first = nullptr;  // ToSelect
        engine::GameObject* other = nullptr;  // another element of the screen
        SelectWithController* select = nullptr;
        CallCounter* counter = nullptr;
    };

    // A screen object with two elements; the component starts disabled so that each test sets
    // its fields before the first check.
    Screen MakeScreen(const std::string& name, const std::string& extraFields = "", bool withTarget = true) {
        Screen s;
        s.root = &Rect(name);
        s.first = &Rect(name + "First", s.root).gameObject();
        s.other = &Rect(name + "Other", s.root).gameObject();
        s.root->gameObject().SetActive(false);  // no check before the fields are set
        s.counter = &s.root->gameObject().AddComponent<CallCounter>();
        s.select = &s.root->gameObject().AddComponent<SelectWithController>();
        // The text is left without its closing brace so that the target and the extra fields can
        // be appended. An extraFields value therefore holds bare "name": value pairs, with no
        // braces or leading comma.
        std::string json = R"({"OnSelect": {"calls": [{"target": "#c", "method": "Select"}]},
                               "OnDeselect": {"calls": [{"target": "#c", "method": "Deselect"}]},
                               "OnBackButton": {"calls": [{"target": "#c", "method": "Back"}]})";
        if (withTarget) json += R"(, "ToSelect": "#first")";
        if (!extraFields.empty()) json += ", " + extraFields;
        json += "}";
        enginetest::SetFields(*s.select, json, {{"c", s.counter}, {"first", s.first}});
        // Switched off before the object is activated, so activation does not enable the component
        // and the test decides when the first check happens.
        s.select->SetEnabled(false);
        s.root->gameObject().SetActive(true);
        return s;
    }
};

TEST_F(SelectTest, KeyboardSelectsTheTargetOnceAndLeavesASelectionInsideTheScreen) {
    Screen s = MakeScreen("Menu");
    // The input kind has to be set first: enabling checks at once, without a step, and acts on the
    // kind it finds.
    UseKeyboard();
    engine::LogCapture log;
    s.select->SetEnabled(true);
    EXPECT_EQ(SelectWithController::MostImportant(), s.select);
    EXPECT_EQ(events->currentSelectedGameObject(), s.first);
    EXPECT_EQ(s.select->Selected(), s.first);
    EXPECT_EQ(s.counter->selects, 1);
    EXPECT_TRUE(log.Contains("Selecting MenuFirst"));

    events->SetSelectedGameObject(s.other);  // the player navigated inside the screen
    Step(3);
    EXPECT_EQ(events->currentSelectedGameObject(), s.other);
    EXPECT_EQ(s.counter->selects, 1) << "a selection inside the screen is left alone";

    s.other->SetActive(false);  // an inactive selection counts as none
    Step();
    EXPECT_EQ(events->currentSelectedGameObject(), s.first);
    EXPECT_EQ(s.counter->selects, 2);
}

TEST_F(SelectTest, ASelectionOutsideTheScreenIsTakenOnlyWhenForced) {
    struct Case {
        const char* fields;
        bool replaced;
    } cases[] = {{R"("ForceIfSelectedIsNotChild": true)", true}, {R"("ForceIfSelectedIsNotChild": false)", false}};
    UseKeyboard();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        // The rows share one engine, so the role is cleared here and the row's objects are
        // destroyed at the end of the pass; otherwise one row could affect the next.
        SelectWithController::ResetMostImportant();
        auto& elsewhere = Rect("Elsewhere").gameObject();
        Screen s = MakeScreen("Menu", c.fields);
        // Selected before the component is enabled, so its first check already meets a selection
        // outside the screen.
        events->SetSelectedGameObject(&elsewhere);
        s.select->SetEnabled(true);
        Step();
        EXPECT_EQ(events->currentSelectedGameObject(), c.replaced ? s.first : &elsewhere);
        // Leaving the outside selection alone also means that OnSelect is not raised, hence 0 in
        // the second row.
        EXPECT_EQ(s.counter->selects, c.replaced ? 1 : 0);
        engine::DestroyImmediate(&s.root->gameObject());
        engine::DestroyImmediate(&elsewhere);
    }
}

TEST_F(SelectTest, MouseAndTouchClearTheSelectionEveryFrameUnlessTold) {
    Screen s = MakeScreen("Menu");
    // Stays disabled until the end of the test, so its priority of 5 does not yet take the role
    // from Menu.
    Screen keep = MakeScreen("Keep", R"("DeselectIfTouch": false, "Priority": 5)");
    UseKeyboard();
    s.select->SetEnabled(true);
    ASSERT_EQ(events->currentSelectedGameObject(), s.first);

    UseMouse();
    EXPECT_EQ(ActiveInputHelper::LastInput(), InputKind::Mouse);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr) << "a click drops a pad selection";
    // UseMouse has run several frames and may have raised OnDeselect already, so counting starts
    // here: three more steps must add exactly three.
    const int before = s.counter->deselects;
    Step(3);
    EXPECT_EQ(s.counter->deselects, before + 3) << "repeated in every checked frame";

    // A finger on the screen wins over a key held in the same frame.
    Key(SDL_SCANCODE_Q, true);
    Feed({InputEdge::Kind::TouchDown, 7, 0, false, false, false, 10, 10});
    Step(2);
    EXPECT_EQ(ActiveInputHelper::LastInput(), InputKind::Touch);
    Feed({InputEdge::Kind::TouchUp, 7, 0, false, false, false, 10, 10});
    Key(SDL_SCANCODE_Q, false);
    Step();

    // The higher-priority part that keeps its selection under touch.
    keep.select->SetEnabled(true);
    events->SetSelectedGameObject(keep.other);
    // Two steps with touch as the last input: under Menu's settings the selection would be gone by
    // now, but DeselectIfTouch is false on this holder.
    Step(2);
    EXPECT_EQ(SelectWithController::MostImportant(), keep.select);
    EXPECT_EQ(events->currentSelectedGameObject(), keep.other);
    EXPECT_EQ(keep.counter->deselects, 0);
}

TEST_F(SelectTest, WithoutATargetKeyboardSelectsNoneAndStillRaisesOnSelect) {
    Screen s = MakeScreen("Menu", "", false);
    // Something is selected first, so the null below is the result of the check and not just the
    // starting state.
    events->SetSelectedGameObject(&Rect("Elsewhere").gameObject());
    UseKeyboard();
    s.select->SetEnabled(true);
    EXPECT_EQ(events->currentSelectedGameObject(), nullptr);
    EXPECT_EQ(s.counter->selects, 1);
}

TEST_F(SelectTest, TheRoleGoesByPriorityTiesKeepTheHolderAndBackReachesOnlyTheHolder) {
    Screen a = MakeScreen("A");
    Screen b = MakeScreen("B");
    a.select->SetEnabled(true);
    b.select->SetEnabled(true);
    // Both screens have the same default priority and both check in this step, yet the role stays
    // with A, which was enabled first.
    Step();
    EXPECT_EQ(SelectWithController::MostImportant(), a.select) << "a tie keeps the first claimant";
    PressBack();
    EXPECT_EQ(a.counter->backs, 1);
    EXPECT_EQ(b.counter->backs, 0);

    b.select->SetPriority(1);
    // The new priority takes effect when B next checks, which happens in this step.
    Step();
    EXPECT_EQ(SelectWithController::MostImportant(), b.select);
    PressBack();
    EXPECT_EQ(a.counter->backs, 1);
    EXPECT_EQ(b.counter->backs, 1);

    // A disabled holder keeps the role until someone checks; then even a lower priority takes it.
    b.select->SetEnabled(false);
    EXPECT_EQ(SelectWithController::MostImportant(), b.select);
    Step();
    EXPECT_EQ(SelectWithController::MostImportant(), a.select);
    // Over the three presses A receives the first and the third and B the second, which gives the
    // final counts of 2 and 1.
    PressBack();
    EXPECT_EQ(a.counter->backs, 2);
    EXPECT_EQ(b.counter->backs, 1);
}

TEST_F(SelectTest, BackClaimsTheRoleEvenWithoutPerFrameChecks) {
    // With both checks off, neither enabling nor a frame claims the role, so it is still null
    // before the key press.
    Screen a = MakeScreen("A", R"("CheckOnEnable": false, "CheckOnUpdate": false)");
    a.select->SetEnabled(true);
    Step();
    EXPECT_EQ(SelectWithController::MostImportant(), nullptr);
    // The same press does both jobs: the component takes the free role and, now being the holder,
    // raises OnBackButton.
    PressBack();
    EXPECT_EQ(SelectWithController::MostImportant(), a.select);
    EXPECT_EQ(a.counter->backs, 1);
    EXPECT_EQ(a.counter->selects + a.counter->deselects, 0) << "no selection check ran";
}

TEST_F(SelectTest, ForceMenuMapLeavesThePlayerOnlyTheMenuMaps) {
    Screen s = MakeScreen("Menu", R"("ForceMenuMap": true)");
    engine::input::Player* player = engine::input::Input::GetPlayer(0);
    ASSERT_NE(player, nullptr);
    // Starts from the opposite state, with Gameplay on and the other maps off, so both results
    // below must come from ForceMenuMap.
    player->SetAllMapsEnabled(false);
    player->SetMapsEnabled(true, "Gameplay");
    UseKeyboard();
    s.select->SetEnabled(true);
    // Ties the component to the player fetched above by id 0, whose maps are checked next.
    EXPECT_EQ(s.select->PlayerName(), "Player0");
    EXPECT_TRUE(player->IsAnyMapEnabled("Menu"));
    EXPECT_FALSE(player->IsAnyMapEnabled("Gameplay"));
}

}  // namespace
}  // namespace navigationtest
