/*
 * Runs the consent pages as a player would, from the template to the stored answers. A test sets
 * the device's country and the designer values on the template, spawns a consent object from it,
 * calls the UI's handlers, and then reads which pages are shown and what Prefs holds. The template
 * must be set before Spawn, since the object is a copy of it and decides at creation whether the
 * pages open. The callback for finished consents is static and so shared by all objects, and many
 * tests watch when it is called, kept or cleared.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "GDPRFixture.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/Objects.h"
#include "engine/net/Browser.h"
#include "engine/net/RecordingUrlOpener.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/gdpr/GDPRButton.h"
#include "services/gdpr/GDPRSpawner.h"
#include "services/gdpr/GDPRUI.h"

namespace {

using Brightloom::GDPR::GDPRButton;
using Brightloom::GDPR::GDPRMain;
using Brightloom::GDPR::GDPRSpawner;
using Brightloom::GDPR::GDPRUI;
using engine::GameObject;
using Answers = std::tuple<int, int, int>;

// A small consent object: the pages as named objects, a few texts, three partners.
class GDPRFlow : public gdprtest::GDPRFixture {
protected:
    GDPRFlow() : GDPRFixture(std::string(WOODHEW_FIXTURES_DIR) + "/services/content") {}

    // Returns the loaded template itself, not a copy, so a value set through Settings is still
    // there at the next Spawn in the same test.
    GameObject& Template() {
        GameObject* t = engine::Content::LoadTemplate("Templates/GDPRTest.template.json");
        EXPECT_NE(t, nullptr);
        return *t;
    }
    // The designer values of the next consent object.
    GDPRMain& Settings() { return *Template().GetComponent<GDPRMain>(); }
    // Points the three members at the new object and leaves an earlier one alive, so a test that
    // spawns in a loop destroys the old one first.
    void Spawn() {
        consent = &engine::Instantiate(Template());
        main = consent->GetComponent<GDPRMain>();
        ui = consent->GetComponent<GDPRUI>();
        ASSERT_TRUE(main && ui);
    }
    bool Shown(const char* path) const { return GDPRFixture::Shown(*consent, path); }
    std::string TextOf(const char* path) const {
        auto* t = consent->transform().Find(path);
        auto* text = t ? t->gameObject().GetComponent<engine::ui::Text>() : nullptr;
        return text ? text->text() : "<none>";
    }
    // Goes through the slider, so the UI learns the age in the same way as from a player's drag.
    void ChooseAge(int age) {
        auto* slider = consent->transform().Find("Pages/Age/Slider")->gameObject().GetComponent<engine::ui::Slider>();
        slider->SetValue(static_cast<float>(age));
    }

    GameObject* consent = nullptr;
    GDPRMain* main = nullptr;
    GDPRUI* ui = nullptr;
};

// The age check appears when age control is on and the target age is below the region's age, 16 in
// the EU and 13 elsewhere. Germany with target 15 asks, with 16 it does not. The player is old
// enough from the region's age on: 15 stores three zeros in Germany, 16 stores three ones.
TEST_F(GDPRFlow, RegionAndAgeDecideTheAgeCheckAndTheAnswers) {
    struct Case {
        const char* country;
        bool ageControl;
        int targetAge;
        int age;  // 0: the slider is left alone
        bool ageCheck;
        Answers stored;
    } cases[] = {
        {"DE", true, 12, 15, true, {0, 0, 0}},
        {"DE", true, 12, 16, true, {1, 1, 1}},
        {"DE", true, 15, 0, true, {1, 1, 1}},  // an untouched slider keeps 17
        {"DE", true, 16, 0, false, {1, 1, 1}},
        {"DE", false, 12, 0, false, {1, 1, 1}},
        {"US", true, 12, 12, true, {0, 0, 0}},
        {"US", true, 12, 13, true, {1, 1, 1}},
        {"US", true, 13, 0, false, {1, 1, 1}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.country) + " target " + std::to_string(c.targetAge) + " age " + std::to_string(c.age));
        // Answers left by the case before would keep the pages closed at the next Spawn.
        engine::Prefs::DeleteAll();
        Device(c.country, "en");
        Settings().AgeControl = c.ageControl;
        Settings().TargetAge = c.targetAge;
        Spawn();
        EXPECT_TRUE(Shown("Pages"));
        EXPECT_EQ(Shown("Pages/Age"), c.ageCheck);
        EXPECT_EQ(Shown("Pages/Page1"), !c.ageCheck);
        EXPECT_FALSE(Shown("Pages/Page2"));
        if (c.ageCheck) {
            if (c.age) ChooseAge(c.age);
            ui->OnAgeAccept();
            // The third stored answer is the age answer, so it tells what the age check should
            // have concluded.
            bool oldEnough = std::get<2>(c.stored) == 1;
            EXPECT_FALSE(Shown("Pages/Age"));
            EXPECT_TRUE(Shown("Pages/Page1"));
            // A player who is too young gets page 1 without the way to the switches on page 2.
            EXPECT_EQ(Shown("Pages/Page1/ManageData"), oldEnough);
            EXPECT_EQ(Stored(), (Answers{-1, -1, -1})) << "nothing is stored before the accept";
        }
        ui->OnAcceptConsentsClick();
        EXPECT_EQ(Stored(), c.stored);
        EXPECT_FALSE(Shown("Pages"));
        // Destroyed at once, because no frame runs between the cases and the next object should
        // start alone.
        engine::DestroyImmediate(consent);
    }
}

// With the express setting the age confirmation also gives the consents, so page 1 needs no
// accept. Both ages are tried on one object: 15 is under the EU's 16 and stores nothing, 16 stores
// all three answers.
TEST_F(GDPRFlow, ExpressPopupAcceptsEverythingAtTheAgeConfirmation) {
    Device("DE", "de");
    Settings().AgeControl = true;
    Settings().TargetAge = 12;
    Settings().ExpressGDPRPopup = true;
    int calls = 0;
    GDPRMain::_onFilledConsentsAction = [&] { ++calls; };

    Spawn();
    ChooseAge(15);
    ui->OnAgeAccept();
    EXPECT_EQ(Stored(), (Answers{-1, -1, -1})) << "too young: no express answers";
    EXPECT_EQ(calls, 0);

    ChooseAge(16);
    ui->OnAgeAccept();
    EXPECT_EQ(Stored(), (Answers{1, 1, 1}));
    EXPECT_EQ(calls, 1);
    // The callback is used up by this call. The first-frame call in the next test differs, as it
    // leaves the callback in place.
    EXPECT_FALSE(GDPRMain::_onFilledConsentsAction);
    EXPECT_FALSE(Shown("Pages"));
}

// The arguments are analytics, advertisement and age, so a refused advertisement counts as an
// answer and the pages stay closed.
TEST_F(GDPRFlow, StoredAnswersKeepThePagesClosedAndCallBackAtTheFirstFrame) {
    GDPRMain::StoreConsents(true, false, true);
    int calls = 0;
    GDPRMain::_onFilledConsentsAction = [&] { ++calls; };
    Spawn();
    EXPECT_FALSE(Shown("Pages"));
    EXPECT_EQ(calls, 0) << "not at creation";
    // The call waits for the first frame, which gives the code that spawned the object time to set
    // a callback.
    Step();
    EXPECT_EQ(calls, 1);
    EXPECT_TRUE(GDPRMain::_onFilledConsentsAction) << "the first-frame call keeps it";
    Step(3);
    EXPECT_EQ(calls, 1);

    // A missing age answer alone opens no pages, and the first frame then calls nobody.
    engine::DestroyImmediate(consent);
    // Analytics and advertisement are still stored, and they are enough to keep the pages closed.
    // The callback is also still set, so the unchanged count shows that the missing age answer is
    // what stops the call.
    engine::Prefs::DeleteKey(GDPRMain::AppropriateAgeKey);
    Spawn();
    EXPECT_FALSE(Shown("Pages"));
    Step(2);
    EXPECT_EQ(calls, 1);
}

// The order matters to a callback: it can read the answers when it runs, and it may set a
// successor, which must not be wiped afterwards.
TEST_F(GDPRFlow, HandleConsentsStoresThenCallsBackOnceThenHidesAndLogs) {
    Spawn();
    std::vector<Answers> seen;
    bool replaced = false;
    GDPRMain::_onFilledConsentsAction = [&] {
        seen.push_back(Stored());
        // The old callback has to be cleared before it is run. Clearing it after the call would
        // remove this new one as well.
        GDPRMain::SetOnFilledConsentsAction([&] { replaced = true; });  // set while running
    };
    engine::LogCapture log;
    main->HandleConsents(false, true, true);
    EXPECT_EQ(seen, (std::vector<Answers>{{0, 1, 1}})) << "stored before the call";
    EXPECT_FALSE(Shown("Pages"));
    EXPECT_TRUE(GDPRMain::_onFilledConsentsAction) << "a callback set by the callback stays";
    std::vector<std::string> warnings;
    for (auto& e : log.Entries())
        if (e.level == engine::LogLevel::Warning) warnings.push_back(e.message);
    // The log lists the answers in the reverse order of the arguments: age, advertisement,
    // analytics.
    EXPECT_EQ(warnings, (std::vector<std::string>{"GDPR: APPROPRIATE_AGE: True", "GDPR: ADVERTISEMENT_CONSENT: True",
                                                  "GDPR: ANALYTICS_CONSENT: False"}));
    EXPECT_TRUE(engine::Prefs::Save()) << "the answers are already on disk";
    // The successor is kept for a later occasion and does not run within the same HandleConsents.
    EXPECT_FALSE(replaced);
}

TEST_F(GDPRFlow, AnswersAndWhatTheCallbackStoresLandInOneWrite) {
    // Two writes would leave answers without the intro's marker when a run stops between them.
    Spawn();
    const std::filesystem::path file = engine::Prefs::FilePath();
    // Starts as true, so the test also fails when the callback is not called at all.
    bool writtenBeforeCallback = true;
    GDPRMain::_onFilledConsentsAction = [&] {
        writtenBeforeCallback = std::filesystem::exists(file);
        // Set without a Save of its own, so the marker reaches the file through the write that
        // HandleConsents makes after the callback.
        engine::Prefs::SetInt("Marker", 1);
    };
    main->HandleConsents(true, false, true);
    EXPECT_FALSE(writtenBeforeCallback);
    // Reads the file itself, because the Prefs getters would give the values without showing that
    // they were written.
    std::ifstream in(file, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    auto values = engine::Prefs::Parse(text, "prefs.json", nullptr);
    ASSERT_TRUE(values) << text;
    for (const char* key : {"ANALYTICS_CONSENT", "ADVERTISEMENT_CONSENT", "APPROPRIATE_AGE", "Marker"})
        EXPECT_TRUE(values->contains(key)) << key;
}

TEST_F(GDPRFlow, PageTextsAndTogglesFollowTheAnswers) {
    // Country and language are separate: Austria gives the EU rules, and "de" picks the German
    // texts.
    Device("AT", "de");
    Spawn();
    EXPECT_EQ(TextOf("Pages/Page1/Top"), "Willkommen bei Hewquest!");
    EXPECT_EQ(TextOf("Pages/Page2/AnalyticsOn/Text"), "AN");
    EXPECT_EQ(TextOf("Pages/Page2/AnalyticsOff/Text"), "AUS");
    EXPECT_EQ(TextOf("Pages/Age/Label"), "How old are you?") << "an empty cell reads English";

    // On page 2 (what the manage-data button opens) the switches show their values.
    consent->transform().Find("Pages/Page1")->gameObject().SetActive(false);
    consent->transform().Find("Pages/Page2")->gameObject().SetActive(true);
    EXPECT_TRUE(Shown("Pages/Page2/AnalyticsOn"));
    EXPECT_FALSE(Shown("Pages/Page2/AnalyticsOff"));
    // The argument names the switch and not its new value: true turns over analytics, false turns
    // over advertisement.
    ui->HandleToggleClick(true);
    EXPECT_FALSE(Shown("Pages/Page2/AnalyticsOn"));
    EXPECT_TRUE(Shown("Pages/Page2/AnalyticsOff"));
    EXPECT_TRUE(Shown("Pages/Page2/AdsOn"));
    // Analytics has been turned over once before. After these two calls it is on again and
    // advertisement is off, which is why the accept stores 1, 0, 1.
    ui->HandleToggleClick(false);
    ui->HandleToggleClick(true);
    EXPECT_TRUE(Shown("Pages/Page2/AnalyticsOn"));
    EXPECT_TRUE(Shown("Pages/Page2/AdsOff"));
    ui->OnAcceptConsentsClick();
    EXPECT_EQ(Stored(), (Answers{1, 0, 1}));
}

// The settings button opens the same consent object again. It goes straight to page 2 when the
// stored age answer is 1, without the age page or page 1.
TEST_F(GDPRFlow, ReopeningShowsPageTwoOnlyToAnOldEnoughPlayer) {
    auto& buttonObject = GameObject::Create("Settings button");
    auto& button = buttonObject.AddComponent<GDPRButton>();
    GDPRMain::EnableGdprPanel();  // no consent object yet: nothing to open

    // Analytics and advertisement are granted here, so the age answer alone is what keeps the
    // pages closed.
    GDPRMain::StoreConsents(true, true, false);
    Spawn();
    GDPRMain::_onFilledConsentsAction = [] {};
    button.ShowGDPR();
    EXPECT_FALSE(Shown("Pages")) << "too young: nothing opens";
    EXPECT_FALSE(GDPRMain::_onFilledConsentsAction) << "the start-up callback is cleared anyway";

    // The consent object stays the same. The age answer is read again at each press, so the new
    // value takes effect without another Spawn.
    GDPRMain::StoreConsents(false, true, true);
    GDPRMain::_onFilledConsentsAction = [] {};
    button.ShowGDPR();
    EXPECT_TRUE(Shown("Pages/Page2"));
    EXPECT_FALSE(Shown("Pages/Page1"));
    EXPECT_FALSE(Shown("Pages/Age"));
    EXPECT_FALSE(GDPRMain::_onFilledConsentsAction);
    EXPECT_TRUE(Shown("Pages/Page2/AnalyticsOn")) << "a new run's pages hold true, whatever was stored";
}

TEST_F(GDPRFlow, CountryComesFromTheLocaleServiceAndAFailureMeansEURules) {
    struct Case {
        const char* country;
        bool eu;
    } cases[] = {{"FR", true}, {"LV", true}, {"US", false}, {"GB", false}, {"CH", false}};
    for (const auto& c : cases) {
        Device(c.country, "en");
        // The country is established while the object is created, so the capture must exist before
        // Spawn.
        engine::LogCapture log;
        Spawn();
        EXPECT_EQ(main->IsEUPlayer(), c.eu) << c.country;
        EXPECT_TRUE(log.Contains(std::string("GDPR established country: ") + c.country));
        engine::DestroyImmediate(consent);
    }
    // The lower-case code fails although Germany is a member, so a locale service has to deliver
    // upper-case codes.
    EXPECT_FALSE(GDPRMain::IsEuropeanUnionMember("de")) << "codes are compared exactly";

    // The locale throws on each question. The error is logged and the stricter rules apply: target
    // 13 shows the age page here, while it would not in the United States.
    UseLocale(std::make_shared<gdprtest::BrokenLocale>());
    Settings().AgeControl = true;
    Settings().TargetAge = 13;
    engine::LogCapture log;
    Spawn();
    EXPECT_TRUE(main->IsEUPlayer());
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "no locale service"));
    EXPECT_TRUE(Shown("Pages/Age")) << "13 is below the EU's 16";
    EXPECT_EQ(TextOf("Pages/Page1/Top"), "Welcome to Hewquest!") << "no language: English";
}

// The data holds three partners, and each of the two lists checked here gets one line. The kind
// decides the list.
TEST_F(GDPRFlow, PartnersAreListedOnceUnderTheirKind) {
    Spawn();
    EXPECT_EQ(main->GetPartnersDataList().size(), 3u);
    // An ASSERT in here leaves the lambda alone, so the checks of the other lists still run.
    auto check = [&](const char* list, const char* text, engine::Vec2 size) {
        engine::Transform* content = consent->transform().Find(list);
        ASSERT_EQ(content->childCount(), 1) << list;
        auto& element = content->GetChild(0)->gameObject();
        EXPECT_EQ(element.GetComponent<engine::ui::Text>()->text(), text);
        EXPECT_EQ(engine::ui::RectTransform::Of(&element.transform())->sizeDelta(), size);
    };
    // A partner with a link takes two lines and a height of 90, one without takes a single line
    // and 40.
    check("Pages/Page2/Lists/Analytics", "\xE2\x97\x8F Counting Co\nhttps://counting.example/privacy", {700, 90});
    check("Pages/Page2/Lists/Ads", "\xE2\x97\x8F Adverts Ltd", {700, 40});
    auto* layout = consent->transform().Find("Pages/Page2/Lists")->gameObject().GetComponent<engine::ui::LayoutGroup>();
    EXPECT_EQ(layout->spacing, 35);

    // Opening the panel again must not fill the lists a second time; the check asks for exactly
    // one child.
    GDPRMain::StoreConsents(true, true, true);
    GDPRMain::EnableGdprPanel();
    check("Pages/Page2/Lists/Analytics", "\xE2\x97\x8F Counting Co\nhttps://counting.example/privacy", {700, 90});
}

TEST_F(GDPRFlow, AgeSliderShowsItsValueAndOpenUrlGoesToTheBrowser) {
    Device("DE", "en");
    Settings().AgeControl = true;
    Settings().TargetAge = 12;
    Spawn();
    ChooseAge(42);
    EXPECT_EQ(TextOf("Pages/Age/Value"), "42");
    EXPECT_EQ(ui->PlayerAge(), 42);
    // Zero means that no age is chosen: the label shows a placeholder, but PlayerAge still gives
    // the number 0.
    ChooseAge(0);
    EXPECT_EQ(TextOf("Pages/Age/Value"), "_ _");
    EXPECT_EQ(ui->PlayerAge(), 0);

    auto opener = std::make_shared<engine::net::RecordingUrlOpener>();
    engine::net::Browser::SetOpener(opener);
    ui->OpenUrl("https://counting.example/privacy");
    // Goes through the same call as the web address but does not reach the opener, so the list
    // below holds one entry.
    ui->OpenUrl("file:///etc/passwd");
    engine::net::Browser::SetOpener(nullptr);
    EXPECT_EQ(opener->Opened(), (std::vector<std::string>{"https://counting.example/privacy"}));
}

TEST_F(GDPRFlow, SpawnerMakesOneConsentObjectThatOutlivesSceneLoads) {
    auto addSpawner = [&] {
        auto& go = GameObject::Create("Spawner");
        // AddComponent on an active object would start the spawner before its prefab is set. The
        // object is therefore inactive until the field has its value.
        go.SetActive(false);
        go.AddComponent<GDPRSpawner>().GDPRPrefab = &Template();
        go.SetActive(true);
    };
    addSpawner();
    // The second spawner finds the consent object of the first and makes none.
    addSpawner();
    auto all = engine::FindObjectsOfType<GDPRMain>();
    ASSERT_EQ(all.size(), 1u);
    // No scene is loaded in this test. Being in the scene that is kept across loads is what lets
    // the object outlive them.
    EXPECT_EQ(all[0]->gameObject().scene(), &engine::SceneManager::Get().DontDestroyOnLoadScene());
    EXPECT_EQ(GDPRMain::_gdprUi.get(), all[0]->GetComponent<GDPRUI>());

    engine::LogCapture log;
    auto& empty = GameObject::Create("Empty spawner");
    // The consent object goes first, so that the next spawner has a reason to make one and comes
    // to look at its prefab.
    engine::DestroyImmediate(&all[0]->gameObject());
    // This object is active, so the spawner starts within AddComponent, with no prefab set, and
    // logs an error.
    empty.AddComponent<GDPRSpawner>();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "GDPRPrefab is not set"));
}

}  // namespace
