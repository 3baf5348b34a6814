/*
 * Follows one text component from a language change to the strings on screen. The component looks
 * up its key, writes the plain text to the Text on its own object and the text wrapped in a
 * line-height tag to the separate rich label. It reacts to the static localization system, so the
 * fixture loads a small table first and resets it before the engine goes down.
 */
#include <gtest/gtest.h>

#include "engine/core/EngineFixture.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/localization/LocalizedText.h"

namespace {

using enginetest::EngineFixture;

class LocalizedTextTest : public EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LocalizationSystem::ResetForTests();
        LocalizationSystem::LoadFromText("key,English,Japanese\nplay,Play,PlayJ", "test.csv");  // no final line feed: it would stay in the last text
        LocalizationSystem::SetSelectedLanguage("English");
    }
    void TearDown() override {
        LocalizationSystem::ResetForTests();
        EngineFixture::TearDown();
    }
};

TEST_F(LocalizedTextTest, FollowsTheLanguageOnlyWhileEnabledAndTheLabelGetsTheLineHeight) {
    auto& go = engine::GameObject::Create("Label");
    // The object stays inactive until Key and the label are set, so that the first lookup on
    // activation already has both.
    go.SetActive(false);
    auto& text = go.AddComponent<engine::ui::Text>();
    auto& labelObj = engine::GameObject::Create("Rich");
    auto& label = labelObj.AddComponent<engine::ui::Text>();
    auto& loc = go.AddComponent<LocalizedText>();
    loc.Key = "play";
    loc.RichTextLabel = &label;
    go.SetActive(true);
    EXPECT_EQ(text.text(), "Play") << "its own text is found";
    EXPECT_EQ(label.text(), "<line-height=100%>Play</line-height>");
    LocalizationSystem::SetSelectedLanguage("Japanese");
    EXPECT_EQ(text.text(), "PlayJ");
    EXPECT_EQ(label.text(), "<line-height=120%>PlayJ</line-height>");
    loc.SetEnabled(false);
    LocalizationSystem::SetSelectedLanguage("English");
    EXPECT_EQ(text.text(), "PlayJ");
    // The change to English was missed while disabled, so enabling has to look the text up again.
    loc.SetEnabled(true);
    EXPECT_EQ(text.text(), "Play");
    // Text set directly reaches the label without the line-height tag.
    loc.SetText("raw");
    EXPECT_EQ(label.text(), "raw");
}

}  // namespace
