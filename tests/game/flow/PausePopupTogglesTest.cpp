// The pause popup of "Main" while the game stands still: its music and effects toggles mute and
// unmute, say so and save the settings file at each press; the joystick toggle stores its setting.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/Content.h"
#include "engine/core/EngineFixture.h"
#include "engine/core/Files.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Prefs.h"
#include "engine/core/Time.h"
#include "engine/di/SceneContext.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "flow/states/PauseState.h"
#include "foundation/game_states/GameStatesManager.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/persistent/ConfigSystem.h"
#include "screens/results/PauseViewControllerMobile.h"

namespace {

using Core::Persistent::ConfigSystem;

class PausePopupTogglesTest : public enginetest::EngineFixture {
protected:
    // The tweens, the container support and the content are set up before the scene loads, and
    // three steps run before the states manager is looked up. A failed ASSERT only leaves SetUp,
    // but GoogleTest then skips the test body, so popup is not null inside a test.
    void SetUp() override {
        EngineFixture::SetUp();
        engine::tween::Install(engine::Engine::Get());
        engine::di::Install();
        std::string error;
        ASSERT_TRUE(engine::Content::Initialize(WOODHEW_CONTENT_DIR, error)) << error;
        engine::SceneManager::Get().LoadScene("Main");
        Step(3);
        auto* states = engine::FindObjectOfType<QTools::Modules::GameStates::GameStatesManager>();
        ASSERT_NE(states, nullptr);
        states->PushState<GameStates::PauseState>();
        popup = engine::FindObjectOfType<Game::UI::ViewControllers::PauseViewControllerMobile>();
        ASSERT_NE(popup, nullptr);
        // Time stands still from here on and no test steps after a press, so every checked change
        // must be there when Press returns.
        ASSERT_EQ(engine::Time::TimeScale(), 0);
    }
    void TearDown() override {
        // The tests end with the game still paused, so the scale of 0 is undone here.
        engine::Time::SetTimeScale(1);
        engine::SceneManager::Get().Reset();
        engine::Content::Reset();
        EngineFixture::TearDown();
    }
    // A child of the popup's toggle row by name ("MusicToggle", ...).
    engine::GameObject& Part(const char* toggle, const char* part) const {
        for (engine::Transform* row : popup->gameObject().GetComponentsInChildren<engine::Transform>(true))
            if (row->gameObject().name() == toggle)
                for (engine::Transform* child : row->children())
                    if (child->gameObject().name() == part) return child->gameObject();
        // ADD_FAILURE records the miss but does not stop, and a reference has to be returned, so
        // the popup's own object takes the place of the missing part.
        ADD_FAILURE() << toggle << "/" << part;
        return popup->gameObject();
    }
    ConfigSystem::ConfigData Stored() const {
        ConfigSystem::ConfigData data;
        std::string error;
        const auto text = engine::Files::ReadAll((dataDir_ / ConfigSystem::FileName).string(), &error);
        EXPECT_TRUE(text) << error;
        // The check of text comes first so that a failed read is never dereferenced; the test is
        // then marked as failed and gets default data.
        EXPECT_TRUE(text && ConfigSystem::FromJson(*text, data, error)) << error;
        return data;
    }
    Game::UI::ViewControllers::PauseViewControllerMobile* popup = nullptr;
};

TEST_F(PausePopupTogglesTest, MusicAndEffectsTogglesMuteSayItAndSaveAtEachPress) {
    struct Toggle {
        const char* row;
        // A pointer to member lets one loop body check either flag: Stored().*t.muted reads
        // MuteMusic in the first round and MuteSfx in the second.
        bool ConfigSystem::ConfigData::*muted;
    };
    for (const Toggle& t : {Toggle{"MusicToggle", &ConfigSystem::ConfigData::MuteMusic},
                            Toggle{"SoundeffectsToggle", &ConfigSystem::ConfigData::MuteSfx}}) {
        SCOPED_TRACE(t.row);
        auto* button = Part(t.row, "Switch").GetComponent<engine::ui::Button>();
        auto* status = Part(t.row, "Status").GetComponent<engine::ui::Text>();
        auto* offMark = Part(t.row, "OffMark").GetComponent<engine::ui::Image>();
        ASSERT_TRUE(button && status && offMark);
        // The label speaks of the sound, the stored flag of the muting, so they run opposite: "on"
        // goes with false, "off" with true.
        EXPECT_EQ(status->text(), LocalizationSystem::Get("on").first);
        button->Press();
        EXPECT_TRUE(Stored().*t.muted);
        EXPECT_EQ(status->text(), LocalizationSystem::Get("off").first);
        EXPECT_TRUE(offMark->enabled());
        button->Press();
        EXPECT_FALSE(Stored().*t.muted);
        EXPECT_EQ(status->text(), LocalizationSystem::Get("on").first);
        EXPECT_FALSE(offMark->enabled());
    }
}

TEST_F(PausePopupTogglesTest, TheJoystickToggleStoresWhetherTheJoystickFollows) {
    auto* button = Part("JoystickfollowsToggle", "Switch").GetComponent<engine::ui::Button>();
    auto* offMark = Part("JoystickfollowsToggle", "OffMark").GetComponent<engine::ui::Image>();
    ASSERT_TRUE(button && offMark);
    EXPECT_TRUE(offMark->enabled()) << "not following until asked";
    button->Press();
    // The fallback of -1 can be told from both stored values, so a press that wrote nothing would
    // fail here and also at the 0 below.
    EXPECT_EQ(engine::Prefs::GetInt("TouchJoystickFollow", -1), 1);
    EXPECT_FALSE(offMark->enabled());
    button->Press();
    EXPECT_EQ(engine::Prefs::GetInt("TouchJoystickFollow", -1), 0);
    EXPECT_TRUE(offMark->enabled());
}

}  // namespace
