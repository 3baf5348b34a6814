/*
 * Checks a label component that joins several translated entries into one text and wraps each in a
 * line-height tag that depends on the language. The fixture loads a small three-language table
 * into the static LocalizationSystem and resets it before and after a test, as that state outlives
 * the engine. Make wires up the label and the entries; the tests then switch the language or
 * toggle the component and read the label's text.
 */
#include <gtest/gtest.h>

#include "TransitionsTestKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocalizationSystem.h"
#include "screens/texts/MultiLocalizedText.h"

namespace {

using transitionstest::SetFields;

class MultiLocalizedTextTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        LocalizationSystem::ResetForTests();
        // No final line feed: it would stay in the last text.
        LocalizationSystem::LoadFromText(
            "key,English,Japanese,Chinese (simplified)\n"
            "score,Score,ScoreJ,ScoreC\n"
            "best,Best,BestJ,BestC",
            "test.csv");
        LocalizationSystem::SetSelectedLanguage("English");
    }
    void TearDown() override {
        LocalizationSystem::ResetForTests();
        EngineFixture::TearDown();
    }
    // A label object with the component, its entries set as content sets them, then enabled.
    MultiLocalizedText& Make(const char* fields, engine::GameObject*& go) {
        go = &engine::GameObject::Create("Label");
        // Inactive while the label and entries are added, so that the first enable finds both and
        // can build the text.
        go->SetActive(false);
        label = &go->AddComponent<engine::ui::Text>();
        auto& multi = go->AddComponent<MultiLocalizedText>();
        SetFields(multi, fields);
        go->SetActive(true);
        return multi;
    }
    engine::ui::Text* label = nullptr;
};

TEST_F(MultiLocalizedTextTest, JoinsTheEntriesWithTheLanguageLineHeightAndFollowsTheLanguageWhileEnabled) {
    engine::GameObject* go = nullptr;
    auto& multi = Make(R"({"Translations": [{"Prefix": "[", "Key": "score", "Suffix": "]: "},
                                             {"Key": "best", "Suffix": "!"}]})",
                       go);
    // The first entry gives "[" + "Score" + "]: ". The second has no prefix, so it is "Best" +
    // "!". Each has its own tag, and nothing is put between them.
    EXPECT_EQ(label->text(),
              "<line-height=100%>[Score]: </line-height><line-height=100%>Best!</line-height>")
        << "its own label is found";

    struct Case {
        const char* language;
        const char* text;
    };
    // English comes last on purpose: the label then holds cases[2], which the check on the
    // disabled component compares with. The indices below depend on this order.
    const Case cases[] = {
        {"Chinese (simplified)", "<line-height=130%>[ScoreC]: </line-height><line-height=130%>BestC!</line-height>"},
        {"Japanese", "<line-height=120%>[ScoreJ]: </line-height><line-height=120%>BestJ!</line-height>"},
        {"English", "<line-height=100%>[Score]: </line-height><line-height=100%>Best!</line-height>"},
    };
    for (const Case& c : cases) {
        LocalizationSystem::SetSelectedLanguage(c.language);
        EXPECT_EQ(label->text(), c.text) << c.language;
    }

    multi.SetEnabled(false);
    LocalizationSystem::SetSelectedLanguage("Japanese");
    EXPECT_EQ(label->text(), cases[2].text) << "disabled, it does not follow";
    // The language changed to Japanese while the component was off, so the label can reach
    // cases[1] only if enabling rebuilds the text.
    multi.SetEnabled(true);
    EXPECT_EQ(label->text(), cases[1].text) << "enabling catches up";
}

TEST_F(MultiLocalizedTextTest, AMissingKeyGivesAnEmptyTextAtTheDefaultLineHeight) {
    // Japanese normally gives 120%, so the 100% below shows that a missing key falls back to the
    // default height and not to the language's own.
    LocalizationSystem::SetSelectedLanguage("Japanese");
    engine::LogCapture log;
    engine::GameObject* go = nullptr;
    Make(R"({"Translations": [{"Prefix": "x", "Key": "missing"}]})", go);
    EXPECT_EQ(label->text(), "<line-height=100%>x</line-height>");
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "missing"));
}

TEST_F(MultiLocalizedTextTest, SetTextPrefersTheGivenLabelAndDoesNothingWithoutOne) {
    auto& other = engine::GameObject::Create("Other").AddComponent<engine::ui::Text>();
    auto& go = engine::GameObject::Create("Bare");
    auto& multi = go.AddComponent<MultiLocalizedText>();
    multi.SetText("nothing to show it on");  // no label anywhere: no effect, no fault
    // Assigned after the earlier call found no label, so SetText has to look at the field anew
    // each time it is called.
    multi.Text = &other;
    multi.SetText("shown");
    EXPECT_EQ(other.text(), "shown");
}

}  // namespace
