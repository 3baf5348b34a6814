/*
 * Runs the game's real consent template from spawning to the stored answers. Settings are written
 * to the loaded template first; Spawn then makes a copy through GDPRSpawner, and the tests press
 * buttons on that copy by their path and check which pages show, what the texts say and what was
 * stored. The tests cover translation, the walk through the pages, the age check, keyboard focus
 * and drawing. Device language and country, the browser's opener and the callback for filled
 * consents are set from outside and must be in place before the step that uses them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "GDPRFixture.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/input/InputSystem.h"
#include "engine/net/Browser.h"
#include "engine/net/RecordingUrlOpener.h"
#include "engine/render/Render.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UI.h"
#include "screens/input/ActiveInputHelper.h"
#include "services/gdpr/GDPRSpawner.h"
#include "services/gdpr/GDPRUI.h"

namespace {

using Brightloom::GDPR::GDPRMain;
using Brightloom::GDPR::GDPRSpawner;
using engine::GameObject;
using Answers = std::tuple<int, int, int>;

// The game's own consent template and texts, as the spawner makes them.
class GDPRPages : public gdprtest::GDPRFixture {
protected:
    GDPRPages() : GDPRFixture(WOODHEW_CONTENT_DIR) {}

    // Loads the template by its content path. The tests count on repeated calls giving the same
    // object: what Settings changes must still be there when Spawn hands the template to the
    // spawner.
    GameObject& Template() {
        GameObject* t = engine::Content::LoadTemplate("Templates/GDPR.template.json");
        EXPECT_NE(t, nullptr);
        return *t;
    }
    GDPRMain& Settings() { return *Template().GetComponent<GDPRMain>(); }
    // Makes a fresh consent copy and keeps it in consent. The spawner works as soon as it is
    // activated, so the copy can be looked up without stepping a frame. Template settings must be
    // made before this call.
    void Spawn() {
        Template();
        auto& go = GameObject::Create("Spawner");
        // The spawner's object is inactive until GDPRPrefab is set, because activation is what
        // makes it spawn.
        go.SetActive(false);
        go.AddComponent<GDPRSpawner>().GDPRPrefab = &Template();
        go.SetActive(true);
        GDPRMain* main = engine::FindObjectOfType<GDPRMain>();
        ASSERT_NE(main, nullptr);
        consent = &main->gameObject();
    }
    bool Shown(const char* path) const { return GDPRFixture::Shown(*consent, path); }
    // Presses a button through its component, without pointer events or a frame step. The path is
    // relative to the spawned copy, and a wrong path fails the test with the path in the message.
    void Press(const char* path) {
        engine::Transform* t = consent->transform().Find(path);
        ASSERT_NE(t, nullptr) << path;
        t->gameObject().GetComponent<engine::ui::Button>()->Press();
    }
    // Gives a readable marker for an unknown path, so a comparison fails with a clear message
    // instead of a null access.
    std::string TextOf(const char* path) const {
        engine::Transform* t = consent->transform().Find(path);
        return t ? t->gameObject().GetComponent<engine::ui::Text>()->text() : "<none>";
    }

    GameObject* consent = nullptr;
};

TEST_F(GDPRPages, EveryTextOfThePagesIsFoundInEachLanguage) {
    engine::LogCapture loading;
    Template();
    for (const auto& e : loading.Entries())
        if (e.level != engine::LogLevel::Info) ADD_FAILURE() << e.message;

    // With debug messages on, a key without a translation logs a warning, and the loop over the
    // log below turns that into a failure.
    Settings().EnableDebugMessages = true;
    struct Case {
        const char* language;
        const char* title;
    } cases[] = {{"en", "Welcome to Hewquest!"}, {"de", "Willkommen bei Hewquest!"}};
    for (const auto& c : cases) {
        Device("US", c.language);
        engine::LogCapture log;
        Spawn();
        EXPECT_EQ(TextOf("Pages/Page1/Title"), c.title);
        // Entries above plain information fail the test, except the message of a successful load,
        // which is let through at whatever level it has.
        for (const auto& e : log.Entries())
            if (e.level != engine::LogLevel::Info && e.message.find("LOADED SUCCESFULLY") == std::string::npos)
                ADD_FAILURE() << c.language << ": " << e.message;
        for (auto* text : consent->GetComponentsInChildren<engine::ui::Text>(true))
            EXPECT_FALSE(text->text().empty()) << c.language << ": " << text->gameObject().name() << " under "
                                               << text->transform().parent()->gameObject().name();
        // The copy is destroyed at once, so the next round's search for a GDPRMain finds the new
        // copy and not this one.
        engine::DestroyImmediate(consent);
    }
}

TEST_F(GDPRPages, ButtonsWalkThroughThePagesAndAcceptStoresTheSwitches) {
    auto opener = std::make_shared<engine::net::RecordingUrlOpener>();
    // The recording opener keeps the addresses in the order they were opened, so the two links
    // pressed on the first page can be checked at the end.
    engine::net::Browser::SetOpener(opener);
    int calls = 0;
    GDPRMain::_onFilledConsentsAction = [&] { ++calls; };
    Spawn();
    EXPECT_TRUE(Shown("Pages/Page1"));
    EXPECT_FALSE(Shown("Pages/AgeCheck"));
    Press("Pages/Page1/PrivacyPolicy");
    Press("Pages/Page1/TermsOfService");
    Press("Pages/Page1/ManageData");
    EXPECT_FALSE(Shown("Pages/Page1"));
    EXPECT_TRUE(Shown("Pages/Page2"));
    // The partner lines are made at run time under AnalyticsPartners, so the first is reached by
    // index. Its name and its privacy link share one text of two lines.
    auto* partner = consent->transform().Find("Pages/Page2/Partners/AnalyticsPartners")->GetChild(0);
    EXPECT_EQ(partner->gameObject().GetComponent<engine::ui::Text>()->text(),
              "\xE2\x97\x8F Tallymark Analytics\nhttps://tallymark.example/privacy");
    // The switch starts on, so one press turns it off. That is the 0 in the stored answers below;
    // the two switches that were not touched stay at 1.
    Press("Pages/Page2/AnalyticsRow/Switch");
    EXPECT_TRUE(Shown("Pages/Page2/AnalyticsRow/Switch/Off"));
    EXPECT_FALSE(Shown("Pages/Page2/AnalyticsRow/Switch/On"));
    // Going back and returning shows that the switch value outlives the page being hidden,
    // although nothing has been stored yet.
    Press("Pages/Page2/Back");
    EXPECT_TRUE(Shown("Pages/Page1"));
    Press("Pages/Page1/ManageData");
    EXPECT_TRUE(Shown("Pages/Page2/AnalyticsRow/Switch/Off")) << "the switch keeps its value";
    Press("Pages/Page2/Accept");
    EXPECT_EQ(Stored(), (Answers{0, 1, 1}));
    // The callback runs once for the whole walk, although several buttons were pressed before
    // Accept.
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(Shown("Pages"));
    // The browser lets go of the test's opener before the test ends; the local shared pointer
    // keeps the record readable for the last check.
    engine::net::Browser::SetOpener(nullptr);
    EXPECT_EQ(opener->Opened(),
              (std::vector<std::string>{"https://hewquest.example/privacy", "https://hewquest.example/terms"}));
}

TEST_F(GDPRPages, AgeCheckTurnsAwayAYoungPlayer) {
    Device("DE", "de");
    Settings().AgeControl = true;
    // The player picks 15, which is above this target of 12, and is still treated as too young on
    // a German device. The target alone therefore does not decide the outcome.
    Settings().TargetAge = 12;
    Spawn();
    ASSERT_TRUE(Shown("Pages/AgeCheck"));
    EXPECT_EQ(TextOf("Pages/AgeCheck/Question"), "Wie alt bist du?");
    // Setting the slider updates the age label at once, with no frame in between.
    consent->transform().Find("Pages/AgeCheck/Slider")->gameObject().GetComponent<engine::ui::Slider>()->SetValue(15);
    EXPECT_EQ(TextOf("Pages/AgeCheck/Age"), "15");
    Press("Pages/AgeCheck/OkButton");
    EXPECT_TRUE(Shown("Pages/Page1"));
    // A young player cannot reach the page with the switches, and accepting stores 0 for all three
    // answers.
    EXPECT_FALSE(Shown("Pages/Page1/ManageData"));
    Press("Pages/Page1/Accept");
    EXPECT_EQ(Stored(), (Answers{0, 0, 0}));
}

TEST_F(GDPRPages, KeyboardPlayersFindTheAcceptButtonSelectedOnEachPage) {
    engine::input::InputSystem::Settings s;
    // The input system reads the game's own bindings, and the helper is reset before it is created
    // so that no earlier input kind is left over.
    s.configFolder = std::string(WOODHEW_CONTENT_DIR) + "/input";
    engine::Engine::Get().AddSystem(std::make_unique<engine::input::InputSystem>(s));
    ActiveInputHelper::Reset();
    GameObject::Create("Input").AddComponent<ActiveInputHelper>();
    Spawn();
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_DOWN;
    key.key.keysym.sym = SDLK_DOWN;
    key.key.state = SDL_PRESSED;
    SDL_PushEvent(&key);
    Step(2);
    // Asserted, not just expected, because the focus checks below make sense only once the key
    // press has made the keyboard the current input.
    ASSERT_EQ(ActiveInputHelper::LastInput(), InputKind::Keyboard);
    auto selected = [] {
        auto* events = engine::ui::EventSystem::current();
        return events && events->currentSelectedGameObject() ? events->currentSelectedGameObject()->name() : "<none>";
    };
    // Both pages have a button named Accept, so the parent's name tells which one has the focus.
    // Unlike the lambda above, this one needs something to be selected.
    auto parentOfSelected = [] {
        return engine::ui::EventSystem::current()->currentSelectedGameObject()->transform().parent()->gameObject().name();
    };
    EXPECT_EQ(selected(), "Accept");
    EXPECT_EQ(parentOfSelected(), "Page1");
    Press("Pages/Page1/ManageData");
    // The focus moves to the new page's button during a frame, not inside the press.
    Step();
    EXPECT_EQ(selected(), "Accept");
    EXPECT_EQ(parentOfSelected(), "Page2");
}

// Draws the pages off screen at 1280x720 and keeps the pictures in the build folder for a look.
TEST_F(GDPRPages, PagesDrawOverTheScreen) {
    auto& engineRef = engine::Engine::Get();
    // Rendering is installed before its instance is fetched, and the size is set before spawning,
    // since the sample points below are pixels of a 1280x720 picture.
    engine::render::Install(engineRef);
    engine::ui::Install(engineRef);
    auto* render = engine::render::RenderSystem::Instance();
    ASSERT_NE(render, nullptr);
    render->ResizeOffScreen(1280, 720);
    Settings().AgeControl = true;
    Settings().TargetAge = 15;
    Device("FR", "de");
    Spawn();

    // Steps three frames, saves the picture and returns the pixels read back. A failed save is
    // reported but does not stop the colour checks.
    auto shoot = [&](const char* name) {
        Step(3);
        std::string error;
        EXPECT_TRUE(render->SaveScreenshot(std::string(WOODHEW_BINARY_DIR) + "/" + name, error)) << error;
        return render->ReadScreen();
    };
    // Each channel may differ by up to 39, so an expected 64 accepts 25 to 103. That leaves room
    // for blending but still tells the green buttons from the dark backdrop.
    auto near = [](engine::render::Color32 c, int r, int g, int b) {
        return std::abs(c.r - r) < 40 && std::abs(c.g - g) < 40 && std::abs(c.b - b) < 40;
    };
    auto age = shoot("GDPRAgeCheck.png");
    EXPECT_TRUE(near(age.At(640, 40), 5, 8, 12)) << "the backdrop covers the screen";
    EXPECT_TRUE(near(age.At(540, 530), 64, 163, 77)) << "the OK button";
    Press("Pages/AgeCheck/OkButton");
    auto page1 = shoot("GDPRPage1.png");
    EXPECT_TRUE(near(page1.At(680, 615), 64, 163, 77)) << "the accept button";
    Press("Pages/Page1/ManageData");
    // The second page is drawn and saved without sampling its colours.
    shoot("GDPRPage2.png");
}

}  // namespace
