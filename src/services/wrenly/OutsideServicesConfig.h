#pragma once
// The ids and keys of the outside services, read from a settings file of the content folder
// (Config/OutsideServices.json) so that none is written into the code. Each setting holds one value
// per platform group: "iPhone", "Android", and "Default" for every platform without its own.
//
//   {"mediation": {"sdkKey": {"Default": "..."}, "interstitialAdUnitId": {"iPhone": "...", "Default": "..."}, ...},
//    "engineAds": {...}, "attribution": {...},
//    "wrenly": {"appKey": {"iPhone": "...", "Android": "..."}, "contentHost": {"Default": "..."}, ...}}
//
// The library's application key exists for the phones only: every other platform reads the test
// document "http://" + configurationHost + "/testconfig.id_87.json" in debug mode.
//
// Every fault is reported with the file and the JSON path, never with a value: the values are
// secrets.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Application.h"

namespace Game::Wrenly {

class OutsideServicesConfig {
public:
    static constexpr const char* DefaultFile = "Config/OutsideServices.json";
    static constexpr const char* TestDocumentName = "testconfig.id_87.json";

    // The file to read for a component's setting (relative to the content folder, DefaultFile when
    // empty), or the one given with --outside-services, which replaces every such file.
    static std::string ResolvePath(const std::string& contentRelative);
    static void SetOverridePath(std::string path);

    enum class PlatformGroup { iPhone, Android, Default };
    static PlatformGroup GroupOf(engine::RuntimePlatform platform);

    // The values chosen for one platform.
    struct Values {
        std::string mediationSdkKey;
        std::string mediationInterstitialAdUnitId;
        std::string mediationRewardedAdUnitId;
        std::string mediationBannerAdUnitId;
        std::string engineAdsGameId;
        std::string engineAdsInterstitialPlacement;
        std::string engineAdsRewardedPlacement;
        std::string engineAdsBannerPlacement;
        std::string attributionApiKey;
        std::string wrenlyAppKey;  // the test document's address on platforms without a key
        std::string contentHost;
        std::string configurationHost;
        std::string privacyPolicyUrl;
    };

    // Reads the file. False when anything in it is wrong, with each fault in `problems`
    // ("<file>: /mediation/sdkKey: no \"iPhone\" value"); nothing is kept then.
    bool Load(const std::string& path, std::vector<std::string>& problems);
    // The same for a text already in memory; `fileName` is named in the problems.
    bool Parse(std::string_view text, const std::string& fileName, std::vector<std::string>& problems);

    bool Loaded() const { return loaded_; }
    // The platform's own value of each setting where the file gives one, else the "Default" one.
    Values For(engine::RuntimePlatform platform) const;

private:
    using PerGroup = std::array<std::optional<std::string>, 3>;  // by PlatformGroup

    bool Accept(std::optional<std::vector<PerGroup>> settings);

    // One entry per setting, in the order of the table in the source.
    std::vector<PerGroup> settings_;
    bool loaded_ = false;
};

}  // namespace Game::Wrenly
