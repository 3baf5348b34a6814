#pragma once
// The library's constants: endpoints, stored keys, remote-setting keys and texts.

namespace wrenly {

struct WrenlySettings {
    // Endpoints. The content host serves the documents and content files of the shipped game; the
    // configuration host serves test documents.
    static constexpr const char* ContentHost = "cdn.brightloom.invalid";
    static constexpr const char* ConfigurationHost = "config.brightloom.invalid";
    static constexpr const char* ConfigUrlTemplate = "https://cdn.brightloom.invalid/{0}/config.json";
    static constexpr const char* ProductionServerPathTemplate = "http://cdn.brightloom.invalid/{0}";
    static constexpr const char* TestServerPathTemplate = "http://config.brightloom.invalid/{0}";
    static constexpr const char* PrivacyPolicyURL = "https://brightloom.invalid/privacy-policy";

    static constexpr const char* LoggerPrefix = "<color=white>wrenly</color>:";

    // Stored settings and local files.
    static constexpr const char* ConfigPrefsKey = "_wrenly_config_backup";
    static constexpr const char* LocalAssetsFileName = "WrenlyData.dat";

    // Remote settings read by the ads.
    static constexpr float DefaultInterstitialDelay = 60.0f;
    static constexpr const char* AdsBehaviourKey = "show_type";
    static constexpr const char* InterstitialAdTypeString = "interstitial";
    static constexpr const char* RewardedAdTypeString = "video";
    static constexpr const char* InterstitialDelayKey = "interstitial_delay";
    static constexpr const char* InterstitialDelayKeyLocationTemplate = "interstitial_{0}_delay";
    static constexpr const char* InterstitialFirstBootKey = "interstitial_first_boot";

    // The library's own consent dialog.
    static constexpr const char* GDPRMessage =
        "We don\u2019t collect your personal data, however our ads suppliers may use them to personalise ads for "
        "you. Our analytics partners may collect some of the usage data to enable us improving the application. "
        "You\u2019ll find links to our partners\u2019 privacy policies in our Privacy Policy.\n"
        "You can opt-out ads tracking and disable analytics from settings. By pressing OK you agree that this "
        "usage data may be used for some analysis and improvements of this application.";
};

}  // namespace wrenly
