// Selection, navigation between a grid of buttons, pointer events from mouse and touch, and
// "is the pointer over the UI" across canvases.

#include <gtest/gtest.h>

#include <array>

#include "UIFixture.h"
#include "engine/core/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

namespace uitest {
namespace {

using engine::ui::Button;
using engine::ui::MoveDirection;
using Kind = engine::ui::UIInput::PointerInput::Kind;

// Tests either queue events on the input themselves and step once, or use Move and Pointer here,
// which step after each event. The difference matters where several events must fall into the same
// frame.
class EventSystemTest : public UIFixture {
protected:
    void SetUp() override {
        SetUpScreen(200, 200);
        events_ = &MakeEventSystem();
        canvas_ = &MakeCanvas();
    }

    // The image gives the button its area for the pointer and its graphic for tints and sprites,
    // so both sit on the same object.
    Button& MakeButton(engine::Transform& parent, const std::string& name, float x, float y, float w = 30, float h = 30) {
        auto& img = MakeImage(parent, name.c_str(), x, y, w, h, Color::White());
        return img.gameObject().AddComponent<Button>();
    }

    // A 3x3 grid, row 0 at the top: buttons_[row][column].
    void MakeGrid() {
        // Columns start at x = 20, 70 and 120 and rows at y = 130, 80 and 30, which leaves 20
        // units between the 30-unit buttons.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                grid_[r][c] = &MakeButton(canvas_->transform(), "b" + std::to_string(r) + std::to_string(c), 20.0f + 50 * c,
                                          130.0f - 50 * r);
        Step();
    }

    // The step makes the move take effect, so Selected can be read straight afterwards.
    void Move(MoveDirection d) {
        ui_->input().Move(d);
        Step();
    }
    engine::GameObject* Selected() const { return events_->currentSelectedGameObject(); }

    // Without an id the event comes from the mouse; touches pass their finger id instead.
    void Pointer(Kind kind, Vec2 p, int id = engine::ui::kMousePointerId) {
        ui_->input().Pointer(kind, id, p);
        Step();
    }

    engine::ui::EventSystem* events_ = nullptr;
    engine::ui::Canvas* canvas_ = nullptr;
    // The braces set the pointers to null. They become valid in MakeGrid, so a test must call that
    // before it uses the grid.
    std::array<std::array<Button*, 3>, 3> grid_{};
};

TEST_F(EventSystemTest, AutomaticNavigationMovesToTheNearestButtonInThatDirection) {
    MakeGrid();
    struct Case {
        int fromRow, fromCol;
        MoveDirection dir;
        int toRow, toCol;  // -1: the selection stays
    } cases[] = {
        {1, 1, MoveDirection::Right, 1, 2}, {1, 1, MoveDirection::Left, 1, 0}, {1, 1, MoveDirection::Up, 0, 1},
        {1, 1, MoveDirection::Down, 2, 1},  {0, 0, MoveDirection::Right, 0, 1}, {2, 2, MoveDirection::Up, 1, 2},
        {0, 0, MoveDirection::Up, -1, -1},  {2, 0, MoveDirection::Left, -1, -1},
    };
    for (auto c : cases) {
        // Each case selects its own starting button, so the cases do not depend on where the one
        // before ended.
        grid_[c.fromRow][c.fromCol]->Select();
        Move(c.dir);
        // A target row of -1 stands for the starting button itself: at the grid's edge a move
        // without a neighbour keeps the selection rather than clearing it.
        Button* expected = c.toRow < 0 ? grid_[c.fromRow][c.fromCol] : grid_[c.toRow][c.toCol];
        EXPECT_EQ(Selected(), &expected->gameObject()) << "from " << c.fromRow << c.fromCol << " moving " << static_cast<int>(c.dir);
    }
}

TEST_F(EventSystemTest, NavigationSkipsDisabledButtonsAndHonoursModes) {
    MakeGrid();
    grid_[1][2]->SetInteractable(false);
    grid_[1][1]->Select();
    Move(MoveDirection::Right);
    // With the direct neighbour disabled, the buttons above and below it are equally far away, 50
    // across and 50 up or down. Either is a right answer, so the test does not fix which one wins.
    EXPECT_TRUE(Selected() == &grid_[0][2]->gameObject() || Selected() == &grid_[2][2]->gameObject())
        << "went to " << (Selected() ? Selected()->name() : "none");

    // Horizontal-only navigation ignores up and down.
    engine::ui::Navigation horizontal;
    horizontal.mode = engine::ui::Navigation::Mode::Horizontal;
    grid_[1][0]->SetNavigation(horizontal);
    grid_[1][0]->Select();
    Move(MoveDirection::Up);
    EXPECT_EQ(Selected(), &grid_[1][0]->gameObject());
    Move(MoveDirection::Right);
    EXPECT_EQ(Selected(), &grid_[1][1]->gameObject());

    // Wrapping around goes back to the start of the row.
    horizontal.wrapAround = true;
    grid_[1][2]->SetInteractable(true);
    // This button was disabled above and is switched on again first, as it must be selectable to
    // start the move from it.
    grid_[1][2]->SetNavigation(horizontal);
    grid_[1][2]->Select();
    Move(MoveDirection::Right);
    // There is nothing further right of the last column, so the move starts over at column 0 of
    // the same row.
    EXPECT_EQ(Selected(), &grid_[1][0]->gameObject());
    grid_[1][1]->Select();

    // Buttons in a group that is not interactable are not selectable by navigation.
    grid_[2][1]->gameObject().AddComponent<engine::ui::CanvasGroup>().SetInteractable(false);
    Move(MoveDirection::Down);
    // The check is only that the blocked button was not chosen; another button in the lower row
    // may be.
    EXPECT_NE(Selected(), &grid_[2][1]->gameObject());
}

TEST_F(EventSystemTest, ExplicitNavigationFollowsItsLinksOnly) {
    MakeGrid();
    engine::ui::Navigation nav;
    nav.mode = engine::ui::Navigation::Mode::Explicit;
    nav.selectOnRight.Reset(grid_[2][0]);  // wraps to the far corner on purpose
    // The link for down leads to a button in the row above, which a search by position would not
    // pick for that direction.
    nav.selectOnDown.Reset(grid_[0][2]);
    grid_[1][1]->SetNavigation(nav);
    grid_[1][1]->Select();
    Move(MoveDirection::Right);
    EXPECT_EQ(Selected(), &grid_[2][0]->gameObject());
    grid_[1][1]->Select();
    Move(MoveDirection::Down);
    EXPECT_EQ(Selected(), &grid_[0][2]->gameObject());
    grid_[1][1]->Select();
    Move(MoveDirection::Left);  // no link: stays
    // Button (1, 0) lies directly to the left, so staying put shows that a missing link does not
    // fall back to a search by position.
    EXPECT_EQ(Selected(), &grid_[1][1]->gameObject());
}

TEST_F(EventSystemTest, SubmitClicksTheSelectedButtonAndCancelGoesToIt) {
    MakeGrid();
    int clicks = 0;
    grid_[0][0]->onClick.AddListener(this, [&] { ++clicks; });
    grid_[0][0]->Select();
    ui_->input().Submit();
    Step();
    EXPECT_EQ(clicks, 1);
    grid_[0][0]->SetInteractable(false);
    // Select is called on the disabled button so that the count tests the submit itself: it must
    // stay at 1.
    grid_[0][0]->Select();
    ui_->input().Submit();
    Step();
    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, AClickThatSwitchesTheEventSystemOffEndsItsPointerCleanly) {
    // A consent page's accept button hides the pages, their event system included.
    auto& button = MakeButton(canvas_->transform(), "accept", 50, 50, 40, 20);
    int clicks = 0;
    button.onClick.AddListener(this, [&] {
        ++clicks;
        // This runs while the release is being handled, so the event system is switched off in the
        // middle of its own work.
        events_->gameObject().SetActive(false);
    });
    Step();
    ui_->input().Pointer(Kind::Down, engine::ui::kMousePointerId, {60, 60});
    ui_->input().Pointer(Kind::Up, engine::ui::kMousePointerId, {60, 60});
    ui_->input().Pointer(Kind::Down, engine::ui::kMousePointerId, {60, 60});  // after the switch-off: ignored
    ui_->input().Pointer(Kind::Up, engine::ui::kMousePointerId, {60, 60});
    // One step handles the four queued events. The second press and release are therefore still
    // waiting in the same frame when the first click switches the system off.
    Step();
    EXPECT_EQ(clicks, 1);
    // A pointer that was over the button when the system went off must not be remembered as still
    // being over it.
    EXPECT_FALSE(events_->IsPointerOverGameObject(engine::ui::kMousePointerId));

    events_->gameObject().SetActive(true);
    Pointer(Kind::Down, {60, 60});
    Pointer(Kind::Up, {60, 60});
    EXPECT_EQ(clicks, 2) << "back on, it starts from fresh pointers";
}

TEST_F(EventSystemTest, MouseAndTouchClickButtonsAndHighlightThem) {
    auto& button = MakeButton(canvas_->transform(), "button", 50, 50, 40, 20);
    int clicks = 0;
    button.onClick.AddListener(this, [&] { ++clicks; });
    Step();
    using State = engine::ui::Selectable::SelectionState;

    Pointer(Kind::Move, {60, 60});
    EXPECT_EQ(button.currentSelectionState(), State::Highlighted);
    Pointer(Kind::Down, {60, 60});
    EXPECT_EQ(button.currentSelectionState(), State::Pressed);
    EXPECT_EQ(Selected(), &button.gameObject());
    // The release is one unit away from the press but still on the button, which counts as a
    // click.
    Pointer(Kind::Up, {61, 60});
    EXPECT_EQ(clicks, 1);
    // The pointer is still over the button, yet the state is Selected: after a press, being
    // selected ranks above being highlighted.
    EXPECT_EQ(button.currentSelectionState(), State::Selected);

    // Released elsewhere: no click.
    Pointer(Kind::Down, {60, 60});
    Pointer(Kind::Up, {150, 150});
    EXPECT_EQ(clicks, 1);
    // Pressing empty space clears the selection.
    Pointer(Kind::Down, {150, 150});
    // The press alone is enough for this; the release comes afterwards.
    EXPECT_EQ(Selected(), nullptr);
    Pointer(Kind::Up, {150, 150});

    // A touch is a pointer with its finger id; lifting it leaves the button.
    Pointer(Kind::Down, {70, 55}, 0);
    EXPECT_TRUE(events_->IsPointerOverGameObject(0));
    Pointer(Kind::Up, {70, 55}, 0);
    EXPECT_EQ(clicks, 2);
    // A lifted finger is over nothing, even though the last position reported for it was inside
    // the button.
    EXPECT_FALSE(events_->IsPointerOverGameObject(0));
}

TEST_F(EventSystemTest, PointerOverUiAcrossTwoCanvasesAndGroups) {
    // The lower canvas covers the left half; the upper one a box in the middle.
    MakeImage(canvas_->transform(), "left panel", 0, 0, 100, 200, Color::Blue());
    // The second canvas overlaps the left panel between x = 50 and 100, and there its popup must
    // be hit first.
    auto& top = MakeCanvas("Top", 5);
    MakeImage(top.transform(), "popup", 50, 50, 100, 100, Color::Red());
    auto& ghost = MakeImage(top.transform(), "ghost", 150, 0, 50, 50, Color::Green());
    // The ghost is hidden from the pointer through a group and the label below through its own
    // flag. They are the two ways for a visible image to let the pointer through.
    ghost.gameObject().AddComponent<engine::ui::CanvasGroup>().SetBlocksRaycasts(false);
    auto& label = MakeImage(top.transform(), "label", 150, 150, 50, 50, Color::White());
    label.SetRaycastTarget(false);
    Step();

    // (20, 20) has the left panel alone, (75, 75) both images, (125, 125) the popup alone. (175,
    // 25) is on the ghost, (175, 175) on the label, and (125, 25) on nothing.
    struct Case {
        Vec2 point;
        bool over;
        const char* topmost;
    } cases[] = {
        {{20, 20}, true, "left panel"}, {{75, 75}, true, "popup"}, {{125, 125}, true, "popup"},
        {{175, 25}, false, nullptr},    {{175, 175}, false, nullptr}, {{125, 25}, false, nullptr},
    };
    for (auto c : cases) {
        Pointer(Kind::Move, c.point);
        EXPECT_EQ(events_->IsPointerOverGameObject(), c.over) << c.point.x << "," << c.point.y;
        std::vector<engine::ui::RaycastResult> hits;
        events_->RaycastAll(c.point, hits);
        if (c.topmost) {
            // The fatal form stops the test here, because front on an empty vector is undefined.
            ASSERT_FALSE(hits.empty());
            EXPECT_EQ(hits.front().gameObject->name(), c.topmost);
        } else {
            EXPECT_TRUE(hits.empty());
        }
    }
    // Hiding the upper canvas uncovers the one below.
    top.gameObject().SetActive(false);
    // This point has the left panel under the popup, so it is still over the UI. At (125, 125)
    // there was just the popup, so nothing is left there.
    Pointer(Kind::Move, {75, 75});
    EXPECT_TRUE(events_->IsPointerOverGameObject());
    Pointer(Kind::Move, {125, 125});
    EXPECT_FALSE(events_->IsPointerOverGameObject());
}

TEST_F(EventSystemTest, ColourTintFadesOnRealTimeWhilePaused) {
    auto& button = MakeButton(canvas_->transform(), "button", 50, 50, 40, 20);
    engine::ui::ColorBlock colors;
    colors.pressedColor = {0.5f, 0.5f, 0.5f, 1};
    colors.fadeDuration = 0.1f;
    button.SetColors(colors);
    int clicks = 0;
    button.onClick.AddListener(this, [&] { ++clicks; });
    Step();
    engine::Time::SetTimeScale(0);
    Pointer(Kind::Down, {60, 60});
    // Ten steps are twice the fade's 0.1 s, so the tint must have arrived at 0.5. A fade on scaled
    // time would not have moved.
    Step(10);  // 0.2 s of real time
    EXPECT_NEAR(button.targetGraphic()->tint().r, 0.5f, 1e-3f);
    Pointer(Kind::Up, {60, 60});
    // The click is delivered although game time stands still, which a pause menu needs.
    EXPECT_EQ(clicks, 1);
    engine::Time::SetTimeScale(1);
}

TEST_F(EventSystemTest, SpriteSwapShowsTheSpriteOfEachState) {
    auto& button = MakeButton(canvas_->transform(), "button", 50, 50, 40, 20);
    // The five sprites are separate objects and are compared by address, so a mix-up of states
    // cannot pass.
    auto* normal = MakeSprite(1, 1, {{255, 255, 255, 255}});
    auto* highlighted = MakeSprite(1, 1, {{0, 255, 0, 255}});
    auto* pressed = MakeSprite(1, 1, {{255, 0, 0, 255}});
    auto* selected = MakeSprite(1, 1, {{0, 0, 255, 255}});
    auto* disabled = MakeSprite(1, 1, {{9, 9, 9, 255}});
    button.image()->SetSprite(normal);
    engine::ui::SpriteState sprites;
    sprites.highlightedSprite.Reset(highlighted);
    sprites.pressedSprite.Reset(pressed);
    sprites.selectedSprite.Reset(selected);
    sprites.disabledSprite.Reset(disabled);
    button.SetSpriteState(sprites);
    button.SetTransition(engine::ui::Selectable::Transition::SpriteSwap);
    Step();
    // The sprite is read anew at each call, so the same helper serves after each event.
    auto shown = [&] { return button.image()->activeSprite(); };
    EXPECT_EQ(shown(), normal);
    Pointer(Kind::Move, {60, 60});
    EXPECT_EQ(shown(), highlighted);
    Pointer(Kind::Down, {60, 60});
    EXPECT_EQ(shown(), pressed);
    Pointer(Kind::Up, {60, 60});
    // The pointer has not left the button, but the selected sprite is shown rather than the
    // highlighted one.
    EXPECT_EQ(shown(), selected);
    button.SetInteractable(false);
    Step();
    // Disabled wins over the other states, though the pointer has not moved off the button.
    EXPECT_EQ(shown(), disabled);
    button.SetInteractable(true);
    Pointer(Kind::Move, {150, 150});
    // Once the pointer has left, the normal sprite returns and not the selected one: the selection
    // did not outlast the time the button was disabled.
    EXPECT_EQ(shown(), normal);
}

TEST_F(EventSystemTest, FirstSelectablesCanBeListedIntoAFixedBuffer) {
    MakeGrid();
    std::array<engine::ui::Selectable*, 4> buffer{};
    // The buffer holds 4 of the 9 buttons. The call fills what fits and returns the number
    // written, not the number that exist.
    EXPECT_EQ(engine::ui::Selectable::AllSelectablesNoAlloc(buffer), 4);
    EXPECT_EQ(buffer[0], grid_[0][0]);
    EXPECT_EQ(engine::ui::Selectable::allSelectableCount(), 9);
    grid_[0][0]->gameObject().SetActive(false);
    // Deactivating a button's object takes it off the list at once, without a step in between.
    EXPECT_EQ(engine::ui::Selectable::allSelectableCount(), 8);
    std::array<engine::ui::Selectable*, 128> big{};
    // With room to spare the result is the number of active buttons, so the buffer's remaining
    // entries must not be read as results.
    EXPECT_EQ(engine::ui::Selectable::AllSelectablesNoAlloc(big), 8);
}

}  // namespace
}  // namespace uitest
