/*
 * Drives the two recording ad services through their listeners and checks which events arrive, in
 * what order, and which calls are recorded. A test attaches a listener that turns events into text
 * lines, scripts readiness or failures, makes its requests, calls Update to have the answers
 * delivered, and compares the whole list at once. Scripting has to come before the request it
 * affects. The listener is a local declared after the service and so is destroyed first, which is
 * why tests detach it before they end.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/RecordingAdMediation.h"
#include "engine/platform/RecordingEngineAdNetwork.h"

using namespace engine::platform;

namespace {

// Writes every event it hears as one line.
struct MediationEvents : IAdMediationListener {
    // Lines stay in order of arrival, so one comparison with an expected list checks the event,
    // the unit and the order, and an unexpected extra event fails it as well.
    std::vector<std::string> heard;
    void OnSdkInitialized() override { heard.push_back("initialized"); }
    void OnInterstitialLoaded(const std::string& u) override { heard.push_back("interstitial loaded " + u); }
    void OnInterstitialLoadFailed(const std::string& u, int e) override {
        heard.push_back("interstitial load failed " + u + " " + std::to_string(e));
    }
    // The error code is dropped here and in the rewarded failures, so the tests do not depend on
    // its value; only a failed interstitial load writes it out.
    void OnInterstitialDisplayFailed(const std::string& u, int) override { heard.push_back("interstitial display failed " + u); }
    void OnInterstitialHidden(const std::string& u) override { heard.push_back("interstitial hidden " + u); }
    void OnRewardedAdLoaded(const std::string& u) override { heard.push_back("rewarded loaded " + u); }
    void OnRewardedAdLoadFailed(const std::string& u, int) override { heard.push_back("rewarded load failed " + u); }
    void OnRewardedAdDisplayFailed(const std::string& u, int) override { heard.push_back("rewarded display failed " + u); }
    void OnRewardedAdHidden(const std::string& u) override { heard.push_back("rewarded hidden " + u); }
    // With the reward {"coins", 5} on unit "u" this writes "reward u coins 5".
    void OnRewardedAdReceivedReward(const std::string& u, const AdReward& r) override {
        heard.push_back("reward " + u + " " + r.label + " " + std::to_string(r.amount));
    }
};

// Initialisation and loads only queue their answers; one Update then delivers all of them in the
// order of the calls.
TEST(RecordingAdMediation, StartUpAndLoadsAnswerOnTheNextUpdate) {
    RecordingAdMediation ads;
    MediationEvents events;
    ads.SetListener(&events);
    ads.SetHasUserConsent(true);
    ads.SetSdkKey("key");
    ads.InitializeSdk();
    ads.LoadInterstitial("inter");
    // Must precede the load of "inter2", whose answer then carries this code; "inter" is
    // unaffected and loads normally.
    ads.Interstitials().FailNextLoad("inter2", 204);
    ads.LoadInterstitial("inter2");
    // Neither events nor state move before Update, so IsInitialized is still false although
    // InitializeSdk has returned.
    EXPECT_TRUE(events.heard.empty());
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_FALSE(ads.IsInterstitialReady("inter"));

    ads.Update();
    EXPECT_EQ(events.heard, (std::vector<std::string>{"initialized", "interstitial loaded inter",
                                                      "interstitial load failed inter2 204"}));
    EXPECT_TRUE(ads.IsInitialized());
    EXPECT_TRUE(ads.IsInterstitialReady("inter"));
    EXPECT_FALSE(ads.IsInterstitialReady("inter2"));
    EXPECT_TRUE(ads.HasUserConsent());
    // Index 0 is the consent call although SetListener ran earlier: attaching a listener leaves no
    // record.
    EXPECT_EQ(ads.CallTexts()[0], "SetHasUserConsent(true)");
    ads.SetListener(nullptr);
}

// Runs each combination of ad kind, readiness and scripted outcome on a fresh service, so no row
// sees leftovers of another.
TEST(RecordingAdMediation, ShowOutcomes) {
    struct Case {
        bool rewarded;
        bool loaded;
        AdShowOutcome outcome;
        std::vector<std::string> heard;
    };
    // An ad that is not loaded fails to display even when Completed is scripted. For rewarded ads,
    // Completed gives the reward before the hidden event, while Skipped gives only the hidden
    // event.
    const Case cases[] = {
        {false, true, AdShowOutcome::Completed, {"interstitial hidden u"}},
        {false, true, AdShowOutcome::DisplayFailed, {"interstitial display failed u"}},
        {false, false, AdShowOutcome::Completed, {"interstitial display failed u"}},
        {true, true, AdShowOutcome::Completed, {"reward u coins 5", "rewarded hidden u"}},
        {true, true, AdShowOutcome::Skipped, {"rewarded hidden u"}},
        {true, true, AdShowOutcome::DisplayFailed, {"rewarded display failed u"}},
        {true, false, AdShowOutcome::Completed, {"rewarded display failed u"}},
    };
    for (const Case& c : cases) {
        // The row's index is its distance from the start of the array, which works because c is a
        // reference into it and not a copy.
        SCOPED_TRACE(std::to_string(&c - cases));
        RecordingAdMediation ads;
        MediationEvents events;
        ads.SetListener(&events);
        ads.SetReward({"coins", 5});
        ScriptedAdUnits& units = c.rewarded ? ads.Rewarded() : ads.Interstitials();
        // Sets readiness directly instead of loading, so no "loaded" line appears among the
        // expected events.
        units.SetReady("u", c.loaded);
        units.SetNextShowOutcome("u", c.outcome);
        if (c.rewarded) ads.ShowRewardedAd("u");
        else ads.ShowInterstitial("u");
        // Checked before Update: the ad is spent by the show call itself, also when the scripted
        // outcome is a display failure.
        EXPECT_FALSE(units.IsReady("u")) << "a shown ad is used up";
        EXPECT_TRUE(events.heard.empty());
        ads.Update();
        EXPECT_EQ(events.heard, c.heard);
        ads.SetListener(nullptr);
    }
}

TEST(RecordingAdMediation, ListenerThatLeftHearsNothingAndBannersKeepState) {
    RecordingAdMediation ads;
    MediationEvents events;
    ads.SetListener(&events);
    ads.LoadRewardedAd("r");
    // The load was requested while the listener was attached, but its answer is due at Update, and
    // by then there is nobody to tell.
    ads.SetListener(nullptr);
    ads.Update();
    EXPECT_TRUE(events.heard.empty());

    ads.CreateBanner("b", BannerPosition::BottomCenter);
    ads.SetBannerBackgroundColor("b", engine::Color(0, 0, 0, 1));
    ads.ShowBanner("b");
    EXPECT_TRUE(ads.IsBannerVisible("b"));
    ads.HideBanner("b");
    ads.DestroyBanner("b");
    EXPECT_FALSE(ads.BannerExists("b"));
    ads.ShowBanner("b");  // shows nothing: the banner is gone
    EXPECT_FALSE(ads.IsBannerVisible("b"));
    // The rewarded load is calls[0] and SetListener is not recorded, which puts CreateBanner at 1
    // and the colour at 2.
    auto calls = ads.CallTexts();
    EXPECT_EQ(calls[1], "CreateBanner(\"b\", \"BottomCenter\")");
    EXPECT_EQ(calls[2], "SetBannerBackgroundColor(\"b\", (0, 0, 0, 1))");
}

// Failures keep their numeric code but drop the message text, so expected lists need not repeat
// the wording.
struct EngineAdEvents : IEngineAdListener {
    std::vector<std::string> heard;
    void OnInitializationComplete() override { heard.push_back("init complete"); }
    void OnInitializationFailed(int e, const std::string&) override { heard.push_back("init failed " + std::to_string(e)); }
    void OnAdLoaded(const std::string& p) override { heard.push_back("loaded " + p); }
    void OnAdFailedToLoad(const std::string& p, int e, const std::string&) override {
        heard.push_back("load failed " + p + " " + std::to_string(e));
    }
    void OnAdShowFailure(const std::string& p, int e, const std::string&) override {
        heard.push_back("show failed " + p + " " + std::to_string(e));
    }
    void OnAdShowStart(const std::string& p) override { heard.push_back("start " + p); }
    void OnAdShowComplete(const std::string& p, AdShowCompletion s) override {
        heard.push_back("complete " + p + (s == AdShowCompletion::Skipped ? " skipped" : " completed"));
    }
};

// A load made before initialisation is refused, and a show starts at the call and is over after
// the next Update.
TEST(RecordingEngineAdNetwork, LoadsNeedInitialisationAndShowsRunForOneFrame) {
    RecordingEngineAdNetwork ads;
    EngineAdEvents events;
    ads.SetListener(&events);
    // Still fails although Initialize follows before the Update; its failure is also heard ahead
    // of "init complete", in call order.
    ads.Load("Interstitial_Android");  // before initialisation
    ads.Initialize("5816093", false);
    ads.Update();
    EXPECT_EQ(events.heard, (std::vector<std::string>{
                                "load failed Interstitial_Android " +
                                    std::to_string(RecordingEngineAdNetwork::kErrorNotInitialized),
                                "init complete"}));

    // Drops the first part's events so that the next comparison starts from an empty list.
    events.heard.clear();
    ads.Load("Rewarded_Android");
    // Delivers the load's answer, so that the placement is ready when it is shown.
    ads.Update();
    ads.Placements().SetNextShowOutcome("Rewarded_Android", AdShowOutcome::Skipped);
    ads.Show("Rewarded_Android");
    EXPECT_TRUE(ads.IsShowing());
    // The first show took the only loaded ad, so this one ends in kErrorNotReady, heard after the
    // first show's completion.
    ads.Show("Rewarded_Android");  // used up by the first show
    ads.Update();
    EXPECT_FALSE(ads.IsShowing());
    EXPECT_EQ(events.heard, (std::vector<std::string>{
                                "loaded Rewarded_Android", "start Rewarded_Android",
                                "complete Rewarded_Android skipped",
                                "show failed Rewarded_Android " + std::to_string(RecordingEngineAdNetwork::kErrorNotReady)}));
    ads.SetListener(nullptr);
}

TEST(RecordingEngineAdNetwork, ScriptedInitialisationFailureAndConsentMetaData) {
    RecordingEngineAdNetwork ads;
    EngineAdEvents events;
    ads.SetListener(&events);
    ads.SetMetaData("gdpr", "consent", "false");
    // Applies to the Initialize below; the listener keeps the 7 and drops the message, giving
    // "init failed 7".
    ads.FailNextInitialization(7, "no network");
    ads.Initialize("", true);
    ads.Update();
    EXPECT_EQ(events.heard, std::vector<std::string>{"init failed 7"});
    EXPECT_FALSE(ads.IsInitialized());
    EXPECT_EQ(ads.MetaData("gdpr", "consent"), "false");
    // Only the two service calls are listed: scripting the failure and setting the listener leave
    // no entries.
    EXPECT_EQ(ads.CallTexts(), (std::vector<std::string>{"SetMetaData(\"gdpr\", \"consent\", \"false\")",
                                                         "Initialize(\"\", true)"}));
    ads.SetListener(nullptr);
}

}  // namespace
