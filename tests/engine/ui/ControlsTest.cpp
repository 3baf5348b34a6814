// Input fields, drop-downs, toggles, sliders, scroll bars and scroll views driven as a player
// would: pointer, navigation and typed text through the UI's input.

#include <gtest/gtest.h>

#include <SDL.h>

#include "UIFixture.h"
#include "engine/core/Objects.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace uitest {
namespace {

using engine::ui::InputField;
using Kind = engine::ui::UIInput::PointerInput::Kind;

// Each test gets a 200 by 200 screen with one event system and one canvas. Positions are in screen
// units with y upwards, so a click can be worked out from the boxes a test places.
class ControlsTest : public UIFixture {
protected:
    void SetUp() override {
        SetUpScreen(200, 200);
        events_ = &MakeEventSystem();
        canvas_ = &MakeCanvas();
    }

    // Both events are queued before the one step, so press and release are handled in order within
    // a single frame.
    void Click(Vec2 p) {
        ui_->input().Pointer(Kind::Down, engine::ui::kMousePointerId, p);
        ui_->input().Pointer(Kind::Up, engine::ui::kMousePointerId, p);
        Step();
    }

    InputField& MakeField(float x, float y) {
        auto& img = MakeImage(canvas_->transform(), "field", x, y, 100, 20, Color::White());
        auto& field = img.gameObject().AddComponent<InputField>();
        auto& label = MakeBox(img.rectTransform(), "label", 0, 0, 100, 20).gameObject().AddComponent<engine::ui::Text>();
        // The label covers the whole field. If it took raycasts, it would lie between the pointer
        // and the field's own image.
        label.SetRaycastTarget(false);
        field.SetTextComponent(&label);
        return field;
    }

    engine::ui::EventSystem* events_ = nullptr;
    engine::ui::Canvas* canvas_ = nullptr;
};

TEST_F(ControlsTest, InputFieldEditsUpToItsCharacterLimit) {
    auto& field = MakeField(10, 10);
    field.SetCharacterLimit(5);
    std::vector<std::string> changes, ends;
    field.onValueChanged.AddListener(this, [&](std::string s) { changes.push_back(s); });
    field.onEndEdit.AddListener(this, [&](std::string s) { ends.push_back(s); });
    Step();
    EXPECT_FALSE(field.isFocused());

    Click({20, 20});
    EXPECT_TRUE(field.isFocused());
    EXPECT_EQ(events_->currentSelectedGameObject(), &field.gameObject());
    // The limit counts characters, not bytes: "héllo" is 5 characters but 6 bytes in UTF-8. The
    // space and "world" come after the limit and are dropped.
    ui_->input().Text("héllo world");
    Step();
    EXPECT_EQ(field.text(), "héllo");
    EXPECT_EQ(field.textComponent()->text(), "héllo");
    // Each accepted character is reported on its own, so one call with a longer text gives five
    // changes, the first of them "h".
    EXPECT_EQ(changes.size(), 5u);
    EXPECT_EQ(changes.front(), "h");

    // While editing, arrows move the caret instead of navigating, and Backspace deletes.
    ui_->input().Key(SDLK_LEFT);
    ui_->input().Key(SDLK_BACKSPACE);
    ui_->input().Text("L");
    // The keys apply in the order they were queued. From the end, left puts the caret before "o",
    // Backspace removes the second "l", and "L" goes in there: "héllo", "hélo", "hélLo".
    Step();
    EXPECT_EQ(field.text(), "hélLo");
    EXPECT_EQ(events_->currentSelectedGameObject(), &field.gameObject());

    // The caret stands after the fourth character while editing.
    ASSERT_NE(field.caret(), nullptr);
    EXPECT_EQ(field.caretPosition(), 4);
    float caretX = field.caret()->rectTransform().WorldRect().xMin();
    // The field starts at x = 10 and its label at 0 inside it, so the caret stands at 10 plus the
    // width of the text before it. One unit is left for rounding.
    EXPECT_NEAR(caretX, 10 + field.textComponent()->WidthOf("hélL"), 1.0f);

    ui_->input().Key(SDLK_RETURN);
    Step();
    EXPECT_FALSE(field.isFocused());
    // The caret object is kept after editing and merely disabled.
    EXPECT_FALSE(field.caret()->enabled());
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_EQ(ends[0], "hélLo");

    // Escape ends editing and puts back the text from before.
    Click({20, 20});
    ui_->input().Key(SDLK_BACKSPACE);
    ui_->input().Key(SDLK_ESCAPE);
    Step();
    EXPECT_EQ(field.text(), "hélLo");
    // Cancelling is reported as an end of editing as well, so a listener cannot take the event to
    // mean that the text was accepted.
    EXPECT_EQ(ends.size(), 2u);

    // Clicking elsewhere ends editing too.
    Click({20, 20});
    EXPECT_TRUE(field.isFocused());
    Click({150, 150});
    EXPECT_FALSE(field.isFocused());
    EXPECT_EQ(ends.size(), 3u);
}

TEST_F(ControlsTest, InputFieldContentTypesFilterWhatIsTyped) {
    auto& field = MakeField(10, 10);
    // typed is sent as input, kept is the stored text and shown is what the label displays; the
    // last two differ just for Pin and Password. In "-12-3.4a" the leading minus stays while the
    // second one, the dot and the letter go, giving "-1234". In "1.2.3-x" the second dot goes,
    // giving "1.23". Name also changes case and drops the doubled space.
    struct Case {
        InputField::ContentType type;
        const char* typed;
        const char* kept;
        const char* shown;
    } cases[] = {
        {InputField::ContentType::Standard, "a<b>1 ", "a<b>1 ", "a<b>1 "},
        {InputField::ContentType::IntegerNumber, "-12-3.4a", "-1234", "-1234"},
        {InputField::ContentType::DecimalNumber, "1.2.3-x", "1.23", "1.23"},
        {InputField::ContentType::Alphanumeric, "ab_9 z!", "ab9z", "ab9z"},
        {InputField::ContentType::Name, "jOHN  smith", "John Smith", "John Smith"},
        {InputField::ContentType::EmailAddress, "a b@c@d.e", "ab@cd.e", "ab@cd.e"},
        {InputField::ContentType::Pin, "12a34", "1234", "****"},
        {InputField::ContentType::Password, "pw d", "pw d", "****"},
    };
    for (auto c : cases) {
        // The text is emptied before the type changes, so nothing kept from the previous case can
        // mix with this one.
        field.SetTextWithoutNotify("");
        field.SetContentType(c.type);
        field.ActivateInputField();
        ui_->input().Text(c.typed);
        Step();
        EXPECT_EQ(field.text(), c.kept) << static_cast<int>(c.type);
        EXPECT_EQ(field.textComponent()->text(), c.shown) << static_cast<int>(c.type);
        // Editing ends before the next case, so each one starts from a field that is not focused.
        field.DeactivateInputField();
    }
    // Text set by code goes through the same filter.
    field.SetContentType(InputField::ContentType::IntegerNumber);
    field.SetText("4x2");
    EXPECT_EQ(field.text(), "42");
}

TEST_F(ControlsTest, DropdownOpensAListAndReportsTheChosenOption) {
    auto& img = MakeImage(canvas_->transform(), "dropdown", 20, 150, 100, 20, Color::White());
    auto& caption = MakeBox(img.rectTransform(), "caption", 0, 0, 100, 20).gameObject().AddComponent<engine::ui::Text>();
    // The caption covers the whole box, so it must let clicks through to the drop-down's image.
    caption.SetRaycastTarget(false);
    auto& dropdown = img.gameObject().AddComponent<engine::ui::Dropdown>();
    dropdown.SetCaptionText(&caption);
    dropdown.AddOptions({"Easy", "Normal", "Hard"});
    std::vector<int> changes;
    dropdown.onValueChanged.AddListener(this, [&](int v) { changes.push_back(v); });
    Step();
    // The first option is shown without any choice being made, and the list of changes below
    // proves that this is not reported.
    EXPECT_EQ(caption.text(), "Easy");

    Click({30, 160});
    ASSERT_TRUE(dropdown.IsExpanded());
    ASSERT_EQ(dropdown.items().size(), 3u);
    EXPECT_TRUE(dropdown.items()[0]->isOn());
    // The current option's item takes the selection, which gives pad moves a place to start from.
    EXPECT_EQ(events_->currentSelectedGameObject(), &dropdown.items()[0]->gameObject());
    // The third item lies two item heights under the caption.
    Click({30, 150 - 2 * dropdown.itemHeight - 5});
    // The list hangs from the box's lower edge at y = 150. Two item heights and 5 more units down
    // is 5 units inside the third item, which has index 2.
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 2);
    EXPECT_EQ(caption.text(), "Hard");
    EXPECT_EQ(changes, (std::vector<int>{2}));
    // The selection returns to the drop-down when the list closes. The Submit that follows depends
    // on it, since it goes to the selected object.
    EXPECT_EQ(events_->currentSelectedGameObject(), &dropdown.gameObject());

    // By pad: submit opens, down moves, submit chooses.
    ui_->input().Submit();
    Step();
    ASSERT_TRUE(dropdown.IsExpanded());
    // The list opened on index 2, the current value, so one move up stands on index 1.
    ui_->input().Move(engine::ui::MoveDirection::Up);
    Step();
    ui_->input().Submit();
    Step();
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(changes, (std::vector<int>{2, 1}));

    // Cancel on an item closes the list unchanged and gives the selection back.
    ui_->input().Submit();
    Step();
    ASSERT_TRUE(dropdown.IsExpanded());
    ui_->input().Move(engine::ui::MoveDirection::Down);
    ui_->input().Cancel();
    // The move reaches another item before the cancel in the same step, yet the value stays 1:
    // moving over an item does not choose it.
    Step();
    EXPECT_FALSE(dropdown.IsExpanded());
    EXPECT_EQ(dropdown.value(), 1);
    EXPECT_EQ(events_->currentSelectedGameObject(), &dropdown.gameObject());

    // A click outside the list closes it without a change; so does setting without notice.
    Click({30, 160});
    ASSERT_TRUE(dropdown.IsExpanded());
    // The point (190, 10) lies outside the box, which ends at x = 120, and outside the list below
    // it.
    Click({190, 10});
    EXPECT_FALSE(dropdown.IsExpanded());
    dropdown.SetValueWithoutNotify(0);
    EXPECT_EQ(caption.text(), "Easy");
    // Neither the click outside nor the silent set added a change, though the caption did follow
    // the silent set.
    EXPECT_EQ(changes.size(), 2u);
}

TEST_F(ControlsTest, TogglesInAGroupKeepOneOn) {
    auto& groupObject = MakeBox(canvas_->transform(), "group", 0, 0, 200, 40);
    auto& group = groupObject.gameObject().AddComponent<engine::ui::ToggleGroup>();
    std::vector<engine::ui::Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i) {
        // The toggles are 20 wide and start at x = 10, 60 and 110, so the clicks at (65, 20) below
        // land on the second.
        auto& img = MakeImage(groupObject, ("t" + std::to_string(i)).c_str(), 10.0f + 50 * i, 10, 20, 20, Color::White());
        auto& t = img.gameObject().AddComponent<engine::ui::Toggle>();
        t.SetGroup(&group);
        // The index is captured by value because the loop variable changes and ends with the loop.
        // The log is captured by reference so that the three listeners write to the same one.
        t.onValueChanged.AddListener(this, [&log, i](bool on) { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(&t);
    }
    toggles[0]->SetIsOn(true);
    Step();
    Click({65, 20});
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
    // The order matters: the toggle that loses is reported off before the new one is reported on.
    // The "0+" comes from the switch made by code, which notifies too.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));
    // The one that is on stays on when clicked, unless the group allows none.
    Click({65, 20});
    EXPECT_TRUE(toggles[1]->isOn());
    group.allowSwitchOff = true;
    Click({65, 20});
    EXPECT_FALSE(group.AnyTogglesOn());
}

TEST_F(ControlsTest, SliderFollowsPointerAndPadAndMovesItsFill) {
    auto& track = MakeBox(canvas_->transform(), "slider", 50, 50, 100, 20);
    track.gameObject().AddComponent<engine::ui::Image>();
    // The fill is stretched over the track by its anchors, with no offsets of its own, so its
    // right edge can follow the slider's value.
    auto& fill = MakeRect(track, "fill", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& slider = track.gameObject().AddComponent<engine::ui::Slider>();
    slider.SetFillRect(&fill);
    slider.SetRange(0, 10);
    // With whole numbers on a range of 0 to 10, one pad move changes the value by 1.
    slider.SetWholeNumbers(true);
    std::vector<float> values;
    slider.onValueChanged.AddListener(this, [&](float v) { values.push_back(v); });
    Step();

    Click({80, 60});  // 30% along
    // (80 - 50) / 100 of the range 0 to 10 is 3, and the fill's right edge ends under the pointer
    // at 50 + 30 = 80.
    EXPECT_FLOAT_EQ(slider.value(), 3);
    EXPECT_NEAR(fill.WorldRect().xMax(), 80, 1e-3f);
    ui_->input().Move(engine::ui::MoveDirection::Right);
    ui_->input().Move(engine::ui::MoveDirection::Right);
    // Both moves are handled in this one step and each counts: 3, 4, 5.
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 5);
    // Moves across the slider's axis navigate instead.
    ui_->input().Move(engine::ui::MoveDirection::Up);
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 5);
    // A drag past the end clamps.
    ui_->input().Pointer(Kind::Down, engine::ui::kMousePointerId, {100, 60});
    // The press at x = 100 means 5, the value already held. This move to 190 would be 140% of the
    // track and is held at 10.
    ui_->input().Pointer(Kind::Move, engine::ui::kMousePointerId, {190, 60});
    ui_->input().Pointer(Kind::Up, engine::ui::kMousePointerId, {190, 60});
    Step();
    EXPECT_FLOAT_EQ(slider.value(), 10);
    // 5 appears once: neither the upward move nor the press at the current value is reported as a
    // change.
    EXPECT_EQ(values, (std::vector<float>{3, 4, 5, 10}));
}

TEST_F(ControlsTest, ScrollViewClampsItsContentAndDrivesItsScrollbar) {
    auto& view = MakeImage(canvas_->transform(), "view", 0, 0, 100, 100, Color::White());
    view.gameObject().AddComponent<engine::ui::Mask>();
    // The anchors span the view's top edge and the pivot is the content's top left corner. The
    // content is thus as wide as the view, 300 high, and hangs down from the top.
    auto& content = MakeRect(view.rectTransform(), "content", {0, 1}, {1, 1}, {0, 1}, {0, 0}, {0, 300});
    content.gameObject().AddComponent<engine::ui::Image>();
    auto& barObject = MakeBox(canvas_->transform(), "bar", 100, 0, 10, 100);
    auto& handle = MakeRect(barObject, "handle", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
    auto& bar = barObject.gameObject().AddComponent<engine::ui::Scrollbar>();
    bar.SetHandleRect(&handle);
    // From bottom to top, the bar's 0 is the lower end, the same sense as the view's normalized
    // position, where 1 is the top.
    bar.SetDirection(engine::ui::Scrollbar::Direction::BottomToTop);
    auto& scroll = view.gameObject().AddComponent<engine::ui::ScrollRect>();
    scroll.SetContent(&content);
    scroll.horizontal = false;
    scroll.movementType = engine::ui::ScrollRect::MovementType::Clamped;
    scroll.SetVerticalScrollbar(&bar);
    Step();
    EXPECT_NEAR(scroll.verticalNormalizedPosition(), 1, 1e-4f);  // at the top
    // The handle's size is the visible share of the content: 100 of 300.
    EXPECT_NEAR(bar.size(), 1.0f / 3, 1e-4f);

    scroll.SetVerticalNormalizedPosition(0);
    Step();
    // At position 0 the content's lower edge meets the view's lower edge at y = 0, so its top is
    // at 300.
    EXPECT_NEAR(content.WorldRect().yMin(), 0, 1e-3f);
    EXPECT_NEAR(bar.value(), 0, 1e-4f);

    // Dragging past the top is clamped.
    ui_->input().Pointer(Kind::Down, engine::ui::kMousePointerId, {50, 50});
    ui_->input().Pointer(Kind::Move, engine::ui::kMousePointerId, {50, 20});
    ui_->input().Pointer(Kind::Move, engine::ui::kMousePointerId, {50, -400});
    ui_->input().Pointer(Kind::Up, engine::ui::kMousePointerId, {50, -400});
    Step();
    // The drag goes down by 450, which would carry the content's top from 300 to -150. It stops at
    // 100, the view's top edge.
    EXPECT_NEAR(content.WorldRect().yMax(), 100, 1e-3f);

    // Moving the bar moves the content.
    bar.SetValue(0.5f);
    Step();
    // The top edge can travel between 100 and 300, so a bar value of one half puts it at 200.
    EXPECT_NEAR(content.WorldRect().yMax(), 200, 1e-3f);
}

}  // namespace
}  // namespace uitest
