// UI objects described in content: rects, graphics and controls with their designer fields and
// wired events, copied into a canvas.

#include <gtest/gtest.h>

#include "UIFixture.h"
#include "engine/core/Content.h"
#include "engine/core/Objects.h"
#include "engine/core/SceneManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace uitest {
namespace {

using Kind = engine::ui::UIInput::PointerInput::Kind;

class UIContentTest : public UIFixture {
protected:
    void SetUp() override {
        SetUpScreen(200, 100);
        std::string error;
        // A fatal failure here makes the test framework skip the test body, and the loader's own
        // error text is reported.
        ASSERT_TRUE(engine::Content::Initialize(std::string(WOODHEW_FIXTURES_DIR) + "/ui/content", error)) << error;
    }
    // The scene manager and the content are reached through global calls, so whatever a test
    // leaves in them would carry over into the next one.
    void TearDown() override {
        auto& sm = engine::SceneManager::Get();
        sm.SetBuilder(nullptr);
        sm.SetBuildList({});
        UIFixture::TearDown();
        engine::Content::Reset();
    }
};

TEST_F(UIContentTest, ATemplateOfRectsAndControlsLoadsAndWorksOnceCopied) {
    // Capturing starts before the load, so that the loop below can turn every logged message into
    // a failure, even when a template was returned.
    engine::LogCapture log;
    engine::GameObject* templ = engine::Content::LoadTemplate("Templates/Popup.template.json");
    ASSERT_NE(templ, nullptr);
    for (const auto& entry : log.Entries()) ADD_FAILURE() << entry.message;

    MakeEventSystem();
    auto& canvas = MakeCanvas();
    auto& popup = engine::Instantiate(*templ, &canvas.transform(), false);
    Step();
    auto* rect = engine::ui::RectTransform::Of(&popup.transform());
    ASSERT_NE(rect, nullptr);
    // This form is x, y, width, height, so the popup covers 130..190 by 10..50. The badge below
    // sits 2 units inside it on each side.
    EXPECT_EQ(rect->WorldRect(), (engine::Rect{130, 10, 60, 40}));
    auto* badge = engine::ui::RectTransform::Of(rect->GetChild(0));
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->WorldRect(), (engine::Rect{132, 12, 56, 36}));
    auto* text = badge->gameObject().GetComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->alignment(), engine::ui::TextAnchor::MiddleCenter);
    EXPECT_FALSE(text->raycastTarget());
    auto* image = popup.GetComponent<engine::ui::Image>();
    EXPECT_EQ(image->type(), engine::ui::Image::Type::Sliced);
    auto* button = popup.GetComponent<engine::ui::Button>();
    EXPECT_EQ(button->targetGraphic(), image);
    EXPECT_FLOAT_EQ(popup.GetComponent<engine::ui::CanvasGroup>()->alpha(), 0.5f);

    // Pressed colour from the file, then the designer-wired click hides the badge.
    ui_->input().Pointer(Kind::Down, engine::ui::kMousePointerId, {150, 30});
    Step();
    EXPECT_NEAR(image->tint().r, 0.5f, 1e-4f);
    ui_->input().Pointer(Kind::Up, engine::ui::kMousePointerId, {150, 30});
    Step();
    EXPECT_FALSE(badge->gameObject().activeSelf());

    // The half-transparent group shows over the black screen, tinted by the selected colour (0.96).
    auto frame = render_->ReadScreen();
    // Blue is 255 * 0.96 * 0.5 = 122.4. The point lies inside the badge's rect as well, which is
    // hidden by now.
    EXPECT_TRUE(Near(At(frame, 135, 15), {0, 0, 122, 255}, 2)) << Show(At(frame, 135, 15));
}

TEST_F(UIContentTest, ImagesNamingOneMaterialAssetShareIt) {
    engine::GameObject* templ = engine::Content::LoadTemplate("Templates/FlashingCards.template.json");
    ASSERT_NE(templ, nullptr);
    auto& canvas = MakeCanvas();
    auto& cards = engine::Instantiate(*templ, &canvas.transform(), false);
    auto* a = cards.transform().GetChild(0)->GetComponent<engine::ui::Image>();
    auto* b = cards.transform().GetChild(1)->GetComponent<engine::ui::Image>();
    // Without this check two null materials would compare equal below. The comparison is of
    // addresses, so two separate materials with equal values would fail.
    ASSERT_NE(a->material(), nullptr);
    EXPECT_EQ(a->material(), b->material());
    EXPECT_FLOAT_EQ(a->material()->GetFloat("_T"), 0.25f);
    EXPECT_EQ(a->material()->GetColor("_FlashColor"), engine::Color::Red());
}

}  // namespace
}  // namespace uitest
