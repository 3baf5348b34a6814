/*
 * Starts the library from a configuration downloaded once per run, then answers questions about
 * ads, metadata, assets and promotions from it. Initialize only begins the download;
 * OnDownloadConfigCompleted parses the result, lets StartServices build the managers, starts the
 * ads and reports the outcome. All of it shares the one State behind S(). Queries that come before
 * a manager exists find a null pointer there and fall back to an ads system without networks, an
 * empty result or false. Reset returns that state to its beginning, after which Initialize can run
 * again.
 */
#include "services/wrenly/Wrenly.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/Browser.h"
#include "services/content_cache/ContentManager.h"
#include "services/cross_promo/CrossPromoManager.h"
#include "services/wrenly/ConfigurationBackup.h"
#include "services/wrenly/WrenlyAdsManager.h"
#include "services/native_dialogs/Messages.h"
#include "services/native_dialogs/NativeMessagesEvents.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Ref.h"
#include "services/wrenly/ConfigurationParser.h"
#include "services/wrenly/LibraryCallRecorder.h"
#include "services/wrenly/NumberText.h"
#include "services/wrenly/WrenlyCoroutineRunner.h"
#include "services/wrenly/WrenlyDataDownloader.h"
#include "services/wrenly/WrenlySettings.h"

namespace wrenly {
namespace {

using Config::Configuration;
using Config::ConfigurationDownloader;
using Utils::Logger;

// Everything that lasts for the run, kept together so that Reset can replace it in one assignment.
// configuration is null until a download has ended, well or badly; the three managers stay null
// until a document has parsed.
struct State {
    bool started = false;
    bool initialized = false;
    bool debugMode = false;
    std::shared_ptr<Configuration> configuration;
    std::unique_ptr<AdsNetworks::AdsNetworksSystem> adsNetworksSystem;
    std::unique_ptr<Content::ContentManager> contentManager;
    std::unique_ptr<CrossPromo::CrossPromoManager> crossPromoManager;
    engine::Ref<Behaviours::WrenlyDataDownloader> downloader;
    engine::Ref<Behaviours::WrenlyCoroutineRunner> runner;
};

State& S() {
    static State state;
    return state;
}

Utils::LibraryCallRecorder& Recorder() {
    static Utils::LibraryCallRecorder recorder("Wrenly");
    return recorder;
}

// The configuration's ad choice, or one without networks before there is one.
AdsNetworks::AdsNetworksSystem& AdsSystem() {
    static AdsNetworks::AdsNetworksSystem none;
    if (S().adsNetworksSystem) return *S().adsNetworksSystem;
    none = AdsNetworks::AdsNetworksSystem();
    return none;
}

constexpr const char* kNoCrossPromo = "Couldn't access CrossPromoManager, probably Wrenly is not initialized!";

// The first entry of the key; none without configuration or metadata.
const Config::MetadataEntry* FindEntry(std::string_view key) {
    if (!S().configuration) return nullptr;
    for (const Config::MetadataEntry& entry : S().configuration->Metadata)
        if (entry.Key == key) return &entry;
    return nullptr;
}

// Gives the component ref points to, or creates it on a new object of its own and stores it in ref
// for later calls.
template <class T>
T& SharedObject(engine::Ref<T>& ref, const char* name) {
    if (T* existing = ref.get()) return *existing;
    engine::GameObject& object = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(object);
    T& component = object.AddComponent<T>();
    ref = engine::Ref<T>(&component);
    return component;
}

// Only button 0 opens the privacy policy; other buttons just leave a log line.
void OnGdprDialogButton(int buttonIndex) {
    engine::Log::Info("OnDialogButton Pressed: " + std::to_string(buttonIndex));
    if (buttonIndex == 0) engine::net::Browser::OpenURL(WrenlySettings::Hosts().PrivacyPolicyURL);
}

}  // namespace

// Answers false on both paths, because the outcome is not known yet: it arrives later through
// OnInitializationCompleted. A second call is refused even if the first download failed, since
// started is set before the download and only Reset clears it.
bool Wrenly::Initialize(const std::string& appKey, bool debugMode) {
    // In debug mode the key is the document's address, not a secret.
    Recorder().Record("Initialize", debugMode ? appKey : Utils::LibraryCallRecorder::Masked(appKey), debugMode);
    if (S().started) {
        Logger::Error("Initialize was called already: the configuration is downloaded once per run");
        return false;
    }
    S().started = true;
    S().debugMode = debugMode;
    // Subscribed before the download starts, so a result delivered during the call itself is not
    // missed.
    ConfigurationDownloader::OnDownloadConfigCompleted += &Wrenly::OnDownloadConfigCompleted;
    if (debugMode)
        ConfigurationDownloader::DownloadFromUrl(appKey);
    else
        ConfigurationDownloader::Download(appKey);
    return false;
}

void Wrenly::OnDownloadConfigCompleted(const ConfigurationDownloader::DownloadConfigResult& result) {
    // An empty configuration stands in first, so that after a failed download metadata can still
    // be set and read. Parse replaces the pointer, and after a parse failure the partly read
    // object stays in place.
    S().configuration = std::make_shared<Configuration>();
    bool valid = false;
    if (!result.Success) {
        Logger::Error("couldn't download any config. default behaviour is enabled.");
    } else {
        Logger::Info(result.ConfigurationJson.ToJson().dump(4));
        valid = Config::ConfigurationParser::Parse(result.ConfigurationJson, S().configuration, result.Source);
        if (valid) {
            // Only a document that parsed replaces the backup, so an offline start keeps a usable one.
            if (!result.DownloadedText.empty()) Config::ConfigurationBackup::SubmitConfig(result.DownloadedText);
            StartServices();
            Logger::Info("successfully initialized");
            // Set only after StartServices, so handlers that run during that call still see
            // Initialized() as false. It becomes true even when the content step threw, because
            // StartServices catches and logs that.
            S().initialized = true;
        } else {
            Logger::Error("couldn't parse configuration json object!");
        }
    }
    // Whatever happened before, the ads start and the outcome is reported.
    try {
        WrenlyAdsManager::Initialize();
    } catch (const std::exception& e) {
        Logger::Error(std::string("couldn't start the ads manager: ") + e.what());
    }
    // Reports whether the document was downloaded and parsed; a failure of the ads manager does
    // not change it.
    OnInitializationCompleted.Invoke(valid);
}

// Builds the managers from the parsed configuration. An exception ends the step but keeps what was
// already built: if the content manager's constructor throws, the ads choice still works and
// IsContentManagerReady answers false.
void Wrenly::StartServices() {
    try {
        S().adsNetworksSystem = std::make_unique<AdsNetworks::AdsNetworksSystem>(S().configuration->AdsNetworks);
        S().contentManager = std::make_unique<Content::ContentManager>(S().configuration->Content);
        S().crossPromoManager = std::make_unique<CrossPromo::CrossPromoManager>();
        // The handlers are attached before Process, so content that completes during that call
        // still reaches them.
        S().contentManager->OnContentDownloaded += {&S(), [] { OnContentDownloaded.Invoke(); }};
        S().crossPromoManager->OnInitialized += {&S(), [] { OnCrossPromoReady.Invoke(); }};
        S().contentManager->OnContentDownloaded += {&S().crossPromoManager, [] {
            // The managers are looked up when the event fires, not captured, because Reset may
            // have removed them by then.
            if (S().contentManager && S().crossPromoManager)
                S().crossPromoManager->FeedWithAssets(S().contentManager->GetAllAssets());
        }};
        S().contentManager->Process();
    } catch (const std::exception& e) {
        Logger::Error(std::string("the content and promotion step failed: ") + e.what());
    }
}

std::vector<Wrenly::SupportedAdsType> Wrenly::SupportedAdsTypes() { return AdsSystem().SupportedAdsTypes(); }
std::vector<Wrenly::SupportedAdsNetwork> Wrenly::SupportedAdsNetworks() { return AdsSystem().SupportedAdsNetworks(); }

std::vector<Wrenly::SupportedAdsNetwork> Wrenly::GetSupportedAdsNetworksForType(std::string_view adType) {
    return AdsSystem().GetSupportedAdsNetworksForType(adType);
}

Wrenly::SupportedAdsNetwork Wrenly::NextAdNetworkForType(std::int32_t adTypeId) {
    return AdsSystem().NextAdNetworkForType(adTypeId);
}

Wrenly::SupportedAdsNetwork Wrenly::NextAdNetworkForType(std::string_view adTypeName) {
    return AdsSystem().NextAdNetworkForType(adTypeName);
}

bool Wrenly::IsAdTypeSupported(std::string_view adTypeName) {
    for (const SupportedAdsType& t : AdsSystem().SupportedAdsTypes())
        if (t.TypeName == adTypeName) return true;
    return false;
}

bool Wrenly::IsAdNetworkSupported(std::string_view networkName) {
    for (const SupportedAdsNetwork& n : AdsSystem().SupportedAdsNetworks())
        if (n.NetworkName == networkName) return true;
    return false;
}

void Wrenly::ReportAdNetworkSuccess(std::string_view adTypeName, std::string_view networkName) {
    if (S().adsNetworksSystem) S().adsNetworksSystem->ReportAdNetworkSuccess(adTypeName, networkName);
}

void Wrenly::ReportAdNetworkFail(std::string_view adTypeName, std::string_view networkName) {
    if (S().adsNetworksSystem) S().adsNetworksSystem->ReportAdNetworkFail(adTypeName, networkName);
}

bool Wrenly::Initialized() { return S().initialized; }
bool Wrenly::DebugMode() { return S().debugMode; }

std::string Wrenly::AppKey() { return S().configuration ? S().configuration->ApplicationKey : std::string(); }

// Shares the live object, not a snapshot: a later SetMetadataValue shows up in a pointer obtained
// earlier.
std::shared_ptr<const Configuration> Wrenly::CurrentConfiguration() { return S().configuration; }

bool Wrenly::HasMetadataKey(std::string_view key) { return FindEntry(key) != nullptr; }

// None can mean a missing key or a key without a value; HasMetadataKey tells the two apart.
std::optional<std::string> Wrenly::GetMetadataValueRaw(std::string_view key) {
    const Config::MetadataEntry* entry = FindEntry(key);
    return entry ? entry->Value : std::nullopt;
}

// Changes the configuration in memory and is ignored before there is one. With duplicate keys only
// the first entry changes, which is also the one FindEntry reads. An unknown key is appended.
void Wrenly::SetMetadataValue(std::string_view key, std::string_view value) {
    if (!S().configuration) return;
    std::vector<Config::MetadataEntry>& metadata = S().configuration->Metadata;
    for (Config::MetadataEntry& entry : metadata) {
        if (entry.Key == key) {
            entry.Value = std::string(value);
            return;
        }
    }
    metadata.push_back({std::string(key), std::string(value)});
}

// Parses with 64 bits and then checks the limits of the narrower type. With a max of 255, "300"
// parses but is refused, and out already holds 300 by then, so use out only when the answer is
// true.
bool Wrenly::ConvertMetadata(const std::string& text, std::int64_t& out, std::int64_t min, std::int64_t max,
                             std::string& error) {
    if (!Utils::NumberText::ParseInt64(text, out, error)) return false;
    if (out < min || out > max) {
        error = "\"" + text + "\" is outside the range of the number type";
        return false;
    }
    return true;
}

bool Wrenly::ConvertMetadata(const std::string& text, double& out, std::string& error) {
    return Utils::NumberText::ParseDouble(text, out, error);
}

void Wrenly::LogConvertingError(const std::string& error) {
    Logger::Error(engine::Format("GetMetadataValue converting error: {0}", error));
}

bool Wrenly::IsContentManagerReady() { return S().contentManager != nullptr; }

bool Wrenly::GetAsset(const std::string& id, Content::ContentAsset& asset) {
    if (S().contentManager) return S().contentManager->GetAsset(id, asset);
    // Clears the caller's asset, so no earlier content is left in it when the answer is false.
    asset = Content::ContentAsset();
    return false;
}

std::string Wrenly::GetUrlFromFilePath(std::string_view filePath) {
    return S().debugMode ? WrenlySettings::TestServerPath(filePath) : WrenlySettings::ProductionServerPath(filePath);
}

bool Wrenly::CrossPromoInitialized() { return S().crossPromoManager && S().crossPromoManager->Ready(); }

std::shared_ptr<CrossPromo::CrossPromoData> Wrenly::GetPromoData() {
    // Unlike CrossPromoInitialized, which quietly answers false, this logs an error when there is
    // no manager.
    if (!S().crossPromoManager) {
        Logger::Error(kNoCrossPromo);
        return nullptr;
    }
    return S().crossPromoManager->GetPromoData();
}

void Wrenly::CrossPromoAdClicked(const std::shared_ptr<CrossPromo::CrossPromoData>& data) {
    if (!S().crossPromoManager) {
        Logger::Error(kNoCrossPromo);
        return;
    }
    S().crossPromoManager->CrossPromoAdClicked(data);
}

bool Wrenly::ShowGdprWindow() {
    NativeMessages::IMessagesPlatform& platform = NativeMessages::Messages::Instance();
    // Attached before the dialog opens, so the press cannot come before its handler.
    NativeMessages::NativeMessagesEvents::OnDialogPopUpButtonPressed += &OnGdprDialogButton;
    platform.ShowDialog("Important", WrenlySettings::GDPRMessage, "Privacy Policy", "Ok");
    return true;
}

Behaviours::WrenlyDataDownloader& Wrenly::DataDownloader() {
    return SharedObject(S().downloader, "[WrenlyDataDownloader]");
}

Behaviours::WrenlyCoroutineRunner& Wrenly::CoroutineRunner() {
    return SharedObject(S().runner, "[WrenlyCoroutineRunner]");
}

const engine::platform::CallRecorder& Wrenly::Calls() { return Recorder(); }

// The order matters. The downloader is reset and the public events are cleared first, so that
// taking the managers down cannot call old listeners. Replacing the state also clears started,
// which lets Initialize run again. Listeners, secrets and changed hosts have to be set up anew
// afterwards.
void Wrenly::Reset() {
    ConfigurationDownloader::Reset();
    OnInitializationCompleted.Clear();
    OnContentDownloaded.Clear();
    OnCrossPromoReady.Clear();
    Logger::ClearSecrets();
    Logger::EnableInfos = true;
    Logger::EnableErrors = true;
    S().contentManager.reset();  // stops listening to the downloader while it still exists
    S() = State();
    WrenlySettings::Hosts() = WrenlySettings::Endpoints();
    WrenlyAdsManager::Reset();
    Recorder().ClearCalls();
}

}  // namespace wrenly
