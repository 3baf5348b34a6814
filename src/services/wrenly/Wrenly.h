#pragma once
// Entry point of the in-house service library. Initialize downloads the remote configuration once
// (the stored backup stands in when the download fails); from it the library answers the remote
// settings, chooses ad networks, keeps the content cache and picks the run's cross-promotion, and
// on every outcome it starts the ads manager before reporting. Nothing here throws or fails towards
// callers: without a configuration every read gives the caller's default.

#include <cstdint>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Event.h"
#include "engine/platform/CallRecorder.h"
#include "services/content_cache/ContentAsset.h"
#include "services/wrenly/Configuration.h"
#include "services/wrenly/ConfigurationDownloader.h"
#include "services/wrenly/AdsNetworksSystem.h"
#include "services/wrenly/Logger.h"

namespace wrenly {

namespace CrossPromo {
class CrossPromoData;
}

namespace Behaviours {
class WrenlyDataDownloader;
class WrenlyCoroutineRunner;
}  // namespace Behaviours

class Wrenly {
public:
    // Starts the download once per run. With debugMode, appKey is the address of the document
    // itself. The outcome arrives through OnInitializationCompleted, so this answers false; a later
    // call is logged and starts nothing.
    static bool Initialize(const std::string& appKey, bool debugMode);

    // State.
    static bool Initialized();
    static bool DebugMode();
    // The configuration's application key; empty before any configuration.
    static std::string AppKey();
    // The current configuration: none before the download completed.
    static std::shared_ptr<const Config::Configuration> CurrentConfiguration();
    static bool EnableInfoLogs() { return Utils::Logger::EnableInfos; }
    static void EnableInfoLogs(bool on) { Utils::Logger::EnableInfos = on; }
    static bool EnableErrorLogs() { return Utils::Logger::EnableErrors; }
    static void EnableErrorLogs(bool on) { Utils::Logger::EnableErrors = on; }

    static inline engine::Event<bool> OnInitializationCompleted;
    static inline engine::Event<> OnContentDownloaded;
    static inline engine::Event<> OnCrossPromoReady;

    // Remote settings. Keys compare exactly; a key given twice answers with its first value.
    static bool HasMetadataKey(std::string_view key);
    static std::optional<std::string> GetMetadataValueRaw(std::string_view key);
    // T is std::string, a whole number type or a floating type. An absent value gives the default
    // quietly; a value that does not convert gives it with an error.
    template <class T>
    static T GetMetadataValue(std::string_view key, T defaultValue);
    // Replaces the first entry of the key or appends one; without metadata it does nothing.
    static void SetMetadataValue(std::string_view key, std::string_view value);

    // Ads, answered by the ad-network choice; before a valid configuration as for one without
    // networks (nothing supported, network id -1 with an empty name).
    using SupportedAdsType = AdsNetworks::AdsNetworksSystem::SupportedAdsType;
    using SupportedAdsNetwork = AdsNetworks::AdsNetworksSystem::SupportedAdsNetwork;
    static std::vector<SupportedAdsType> SupportedAdsTypes();
    static std::vector<SupportedAdsNetwork> SupportedAdsNetworks();
    static std::vector<SupportedAdsNetwork> GetSupportedAdsNetworksForType(std::string_view adType);
    static SupportedAdsNetwork NextAdNetworkForType(std::int32_t adTypeId);
    static SupportedAdsNetwork NextAdNetworkForType(std::string_view adTypeName);
    static bool IsAdTypeSupported(std::string_view adTypeName);
    static bool IsAdNetworkSupported(std::string_view networkName);
    static void ReportAdNetworkSuccess(std::string_view adTypeName, std::string_view networkName);
    static void ReportAdNetworkFail(std::string_view adTypeName, std::string_view networkName);

    // Content.
    // Whether the content manager exists (it comes with a valid configuration).
    static bool IsContentManagerReady();
    // The cached content item of this id; false (and an empty asset) without it.
    static bool GetAsset(const std::string& id, Content::ContentAsset& asset);
    // The address of a file on the content host (the test server in debug mode).
    static std::string GetUrlFromFilePath(std::string_view filePath);
    // Cross-promotion: whether this run has a promotion; the promotion (one show fewer); a click
    // on it. Before the promotion manager exists the last two log an error and do nothing.
    static bool CrossPromoInitialized();
    static std::shared_ptr<CrossPromo::CrossPromoData> GetPromoData();
    static void CrossPromoAdClicked(const std::shared_ptr<CrossPromo::CrossPromoData>& data);

    // Asks for the library's own two-button consent dialog; its first button opens the privacy
    // policy. Always true.
    static bool ShowGdprWindow();

    // The library's shared scene objects, made on first request and kept across scene loads.
    static Behaviours::WrenlyDataDownloader& DataDownloader();
    static Behaviours::WrenlyCoroutineRunner& CoroutineRunner();

    // What the library was asked (tests).
    static const engine::platform::CallRecorder& Calls();
    // Back to the state of a fresh run (between tests).
    static void Reset();

private:
    static void OnDownloadConfigCompleted(const Config::ConfigurationDownloader::DownloadConfigResult& result);
    // The ad choice, content and promotion of a valid configuration.
    static void StartServices();
    // The text as a number; false with the reason.
    static bool ConvertMetadata(const std::string& text, std::int64_t& out, std::int64_t min, std::int64_t max,
                                std::string& error);
    static bool ConvertMetadata(const std::string& text, double& out, std::string& error);
    static void LogConvertingError(const std::string& error);
};

template <class T>
T Wrenly::GetMetadataValue(std::string_view key, T defaultValue) {
    std::optional<std::string> raw = GetMetadataValueRaw(key);
    if (!raw) return defaultValue;
    if constexpr (std::is_same_v<T, std::string>) {
        return *raw;
    } else {
        static_assert(std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, "GetMetadataValue: unsupported type");
        std::string error;
        if constexpr (std::is_integral_v<T>) {
            static_assert(sizeof(T) <= sizeof(std::int64_t) && std::is_signed_v<T>, "GetMetadataValue: unsupported type");
            std::int64_t value = 0;
            if (ConvertMetadata(*raw, value, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), error))
                return static_cast<T>(value);
        } else {
            double value = 0.0;
            if (ConvertMetadata(*raw, value, error) && value >= std::numeric_limits<T>::lowest() &&
                value <= std::numeric_limits<T>::max())
                return static_cast<T>(value);
            if (error.empty()) error = "\"" + *raw + "\" is outside the range of the number type";
        }
        LogConvertingError(error);
        return defaultValue;
    }
}

}  // namespace wrenly
