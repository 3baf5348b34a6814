/*
 * Checks what one click on a QUI button sets off: the OnClick event, at once or after a bounce,
 * and the choice of a sound. Each test takes a button on a shown layer from the fixture and
 * presses the engine button on the same object, so the click travels the normal way into UIButton.
 * The click counter runs on through a test, so later expectations include the earlier clicks.
 */
#include <gtest/gtest.h>

#include <memory>

#include "QUIFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "screens/qui/UIButton.h"
#include "screens/qui/UIMasterCanvasSettings.h"

namespace {

using namespace quitest;
using QUI::UIButton;

class QUIButton : public QUIFixture {
protected:
    // A layer with one canvas holding one button, shown.
    UIButton& ShownButton(QUI::UIMasterCanvas*& layerOut) {
        QUI::UIMasterCanvas& layer = MakeLayer();
        QUI::UICanvas& canvas = AddCanvas(layer, "Canvas");
        auto& go = MakeObject("Button", &canvas.transform());
        go.AddComponent<engine::ui::Button>();
        UIButton& button = go.AddComponent<UIButton>();
        button.OnClick.AddListener(this, [this] { ++clicks; });
        Activate(layer);
        layer.Show("Canvas");
        layerOut = &layer;
        return button;
    }
    void Click(UIButton& b) { b.GetComponent<engine::ui::Button>()->Press(); }
    int clicks = 0;
};

TEST_F(QUIButton, OnClickFiresAtOnceWithoutAnimationAndAfterTheBounceWithOne) {
    QUI::UIMasterCanvas* layer = nullptr;
    UIButton& button = ShownButton(layer);
    Click(button);
    EXPECT_EQ(clicks, 1) << "no animation: in the click's frame";

    // Read at the time of the click, so it can be changed on a live button.
    button.OnClickAnimation = UIButton::OnClickAnimationType::Scale;
    Click(button);
    EXPECT_EQ(clicks, 1);
    // The event is still held back at 0.28 s and has come by 0.32 s, so it fires as the bounce
    // ends, not at its lowest point.
    Step(8);  // 0.16 s: past the bottom of the bounce
    EXPECT_LT(button.Rect().localScale().x, 0.85f);
    Step(6);  // 0.28 s
    EXPECT_EQ(clicks, 1);
    Step(2);  // 0.32 s
    EXPECT_EQ(clicks, 2);
    EXPECT_NEAR(button.Rect().localScale().x, 1, 1e-4f) << "back at the rest scale";
    EXPECT_EQ(button.ElementState(), State::Idle);
}

TEST_F(QUIButton, WithTheClockStoppedTheBounceNeverEnds) {
    QUI::UIMasterCanvas* layer = nullptr;
    UIButton& button = ShownButton(layer);
    button.OnClickAnimation = UIButton::OnClickAnimationType::Scale;
    // The bounce runs on scaled time, and the event waits for its end. 50 frames are a second of
    // real time, over three times a normal bounce, and still no click comes.
    engine::Time::SetTimeScale(0);
    Click(button);
    Step(50);
    EXPECT_EQ(clicks, 0);
}

TEST_F(QUIButton, TheClickSoundIsTheButtonsOwnElseTheLayersDefaultElseNone) {
    engine::audio::AudioClip* own = engine::audio::AudioClip::Create("own", std::vector<float>(64, 0.1f), 1, 22050);
    engine::audio::AudioClip* fallback = engine::audio::AudioClip::Create("default", std::vector<float>(64, 0.1f), 1, 22050);
    // The test owns the settings and the layer gets a bare pointer, so they must stay alive for as
    // long as buttons are clicked.
    auto settings = std::make_unique<QUI::UIMasterCanvasSettings>();
    settings->AudioSettings().SetDefaultButtonAudioClip(fallback);
    QUI::UIMasterCanvas* layer = nullptr;
    UIButton& button = ShownButton(layer);
    auto& source = layer->gameObject().AddComponent<engine::audio::AudioSource>();
    // Looping on purpose, to show that playing a click sound turns it off.
    source.SetLoop(true);
    SetFields(*layer, R"({"_audioSource": "#source", "_settings": "#settings"})",
               {{"source", &source}, {"settings", settings.get()}});

    Click(button);
    EXPECT_EQ(source.clip(), fallback);
    EXPECT_FALSE(source.loop());
    button.OnClickAudioClip = own;
    Click(button);
    EXPECT_EQ(source.clip(), own);
    // Silence wins although the button still has its own clip. The source's clip is emptied first,
    // so it stays null only if the click assigns nothing.
    button.DontPlayAnySound = true;
    source.SetClip(nullptr);
    Click(button);
    EXPECT_EQ(source.clip(), nullptr);
    EXPECT_EQ(clicks, 3);
}

TEST_F(QUIButton, MissingMasterOrSoundSourceIsReportedAndTheClickGoesOn) {
    QUI::UIMasterCanvas* layer = nullptr;
    UIButton& button = ShownButton(layer);
    auto settings = std::make_unique<QUI::UIMasterCanvasSettings>();
    settings->AudioSettings().SetDefaultButtonAudioClip(
        engine::audio::AudioClip::Create("c", std::vector<float>(64, 0.1f), 1, 22050));
    // Only the settings are filled in: with a default clip found but no source, the click gets as
    // far as the missing source.
    SetFields(*layer, R"({"_settings": "#settings"})", {{"settings", settings.get()}});
    engine::LogCapture log;
    Click(button);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Audio Source component is not specified! Cannot play audio clip."))
        << "there is a default sound but nothing to play it on";

    // Emptied so that the first click's error cannot be found by the second click's checks.
    log.Clear();
    button.SetMasterCanvas(nullptr);
    Click(button);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Master Canvas is not assigned on UI Element: Button"));
    // Without a master canvas the click reports that alone and does not get as far as the sound
    // source; OnClick still fires both times.
    EXPECT_FALSE(log.Contains("Audio Source component"));
    EXPECT_EQ(clicks, 2);
}

}  // namespace
