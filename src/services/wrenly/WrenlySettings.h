#pragma once
// The library's constants: endpoints, stored keys, remote-setting keys and texts.

#include <string>
#include <string_view>

namespace wrenly {

struct WrenlySettings {
    // Endpoints. The content host serves the documents and content files of the shipped game; the
    // configuration host serves test documents. Start-up sets them from the outside services'
    // settings file before the library starts; these are the values until then.
    struct Endpoints {
        std::string ContentHost = "cdn.brightloom.invalid";
        std::string ConfigurationHost = "config.brightloom.invalid";
        std::string PrivacyPolicyURL = "https://brightloom.invalid/privacy-policy";
    };
    static Endpoints& Hosts();
    // "https://" + content host + "/" + key + "/config.json".
    static std::string ConfigUrl(std::string_view appKey);
    // A file on the content host, over https like the document itself.
    static std::string ProductionServerPath(std::string_view path);
    // A file on the configuration host (test documents and their content).
    static std::string TestServerPath(std::string_view path);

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

inline WrenlySettings::Endpoints& WrenlySettings::Hosts() {
    static Endpoints endpoints;
    return endpoints;
}

inline std::string WrenlySettings::ConfigUrl(std::string_view appKey) {
    return "https://" + Hosts().ContentHost + "/" + std::string(appKey) + "/config.json";
}

inline std::string WrenlySettings::ProductionServerPath(std::string_view path) {
    return "https://" + Hosts().ContentHost + "/" + std::string(path);
}

inline std::string WrenlySettings::TestServerPath(std::string_view path) {
    return "http://" + Hosts().ConfigurationHost + "/" + std::string(path);
}

}  // namespace wrenly
