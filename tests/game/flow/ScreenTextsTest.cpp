// The texts of the shipped screens: every label of "Main" and every key the screens ask for in
// code is translated in every language of the shipped table, and a shown screen speaks the
// selected language.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/di/SceneContext.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/localization/LocalizedText.h"

namespace {

// Runs against the real content directory and translation table, not test data, so a missing
// translation in the content fails here.
class ScreenTextsTest : public enginetest::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
        engine::di::Install();
        std::string error;
        // A failed assert leaves SetUp at once and gtest then skips the test body, though TearDown
        // still runs.
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
        // The localization state is static, so a language selected by an earlier test has to be
        // cleared before loading.
        LocalizationSystem::ResetForTests();
        LocalizationSystem::Load();
    }
    void TearDown() override {
        // Scenes go first, while the content and translations their labels work with are still
        // there.
        engine::SceneManager::Get().Reset();
        engine::Content::Reset();
        LocalizationSystem::ResetForTests();
        EngineFixture::TearDown();
    }
    static void ExpectTranslatedEverywhere(const std::string& key, const std::string& where) {
        for (const std::string& language : LocalizationSystem::LanguagesNames()) {
            const std::string text = LocalizationSystem::Get(key, language, false).first;
            // A text equal to its key counts as untranslated, just like an empty one.
            EXPECT_FALSE(text.empty() || text == key) << where << ": \"" << key << "\" in " << language;
        }
    }
};

TEST_F(ScreenTextsTest, EveryLabelAndEveryKeyTheScreensAskForIsTranslatedInEveryLanguage) {
    // Without this, an empty language list would let the loops below pass without checking
    // anything.
    ASSERT_GE(LocalizationSystem::LanguagesNames().size(), 3u);
    engine::SceneManager::Get().LoadScene("Main");
    Step(2);
    const auto labels = engine::FindObjectsOfType<LocalizedText>(true);
    // Guards the loop below in the same way: a scene that came up without labels must not pass.
    EXPECT_GE(labels.size(), 15u);
    for (const LocalizedText* label : labels) ExpectTranslatedEverywhere(label->Key, label->gameObject().name());

    // These keys are listed by hand because the label scan only finds keys set on a LocalizedText.
    // A key newly used in code is checked only once it is added here.
    for (const char* key : {"level_xx", "level_xx_complete", "no_bonus", "on", "off", "connect_2p", "disconnect_2p",
                            "TouchJoystickFollow", "loading"})
        ExpectTranslatedEverywhere(key, "code");
    // The level texts receive "world - level" in their one placeholder.
    for (const char* key : {"level_xx", "level_xx_complete"})
        for (const std::string& language : LocalizationSystem::LanguagesNames())
            EXPECT_NE(LocalizationSystem::Get(key, language, false).first.find("{0}"), std::string::npos) << key << " " << language;
}

TEST_F(ScreenTextsTest, AShownScreenSaysItsLabelsInTheSelectedLanguage) {
    engine::SceneManager::Get().LoadScene("Main");
    Step(2);
    // Selected after the scene is loaded, so the labels must follow a later change of language.
    LocalizationSystem::SetSelectedLanguage("German");
    // Takes the first label with the key and activates it and all its parents up to the root,
    // since one inactive parent would keep it hidden. The bracketed results make a missing label
    // or text component readable in the failure message.
    auto shown = [](const char* key) {
        for (LocalizedText* label : engine::FindObjectsOfType<LocalizedText>(true)) {
            if (label->Key != key) continue;
            // Shows the screen the label sits on.
            for (engine::Transform* t = &label->transform(); t; t = t->parent()) t->gameObject().SetActive(true);
            const auto* text = label->gameObject().GetComponent<engine::ui::Text>();
            return text ? text->text() : std::string("(no text)");
        }
        return std::string("(no label)");
    };
    EXPECT_EQ(shown("game_over"), "SPIEL VORBEI");
    EXPECT_EQ(shown("paused"), "Pause");
    EXPECT_EQ(shown("points"), "Punkte");
    EXPECT_EQ(shown("fight"), "KAMPF!");
}

}  // namespace
