/*
 * Moves a simulated mouse over a canvas holding one image and checks when the pointer counts as
 * over the UI. Every move is followed by a step, so the query reads the state of a finished frame.
 */
#include <gtest/gtest.h>

#include "engine/ui/UIFixture.h"
#include "foundation/utils/UIUtils.h"

namespace {

using QTools::Modules::Utils::UIUtils;
using Kind = engine::ui::UIInput::PointerInput::Kind;

class UtilsPointer : public uitest::UIFixture {
protected:
    void SetUp() override { SetUpScreen(200, 200); }
    void MouseTo(engine::Vec2 p) {
        ui_->input().Pointer(Kind::Move, engine::ui::kMousePointerId, p);
        Step();
    }
};

TEST_F(UtilsPointer, MouseOverAUiElementCountsAndEmptyScreenDoesNot) {
    // Asked before an event system exists, the query must answer false.
    EXPECT_FALSE(UIUtils::IsPointerOverUI()) << "no event system";
    MakeEventSystem();
    auto& canvas = MakeCanvas();
    MakeImage(canvas.transform(), "button", 50, 50, 40, 40, engine::Color::White());
    Step();
    MouseTo({60, 60});
    EXPECT_TRUE(UIUtils::IsPointerOverUI());
    MouseTo({150, 150});
    EXPECT_FALSE(UIUtils::IsPointerOverUI());
}

}  // namespace
