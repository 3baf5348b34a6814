#include "services/wrenly/Wrenly.h"

#include <nlohmann/json.hpp>

#include "engine/core/Format.h"
#include "engine/core/Log.h"
#include "engine/net/Browser.h"
#include "services/content_cache/ContentManager.h"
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

struct State {
    bool started = false;
    bool initialized = false;
    bool debugMode = false;
    std::shared_ptr<Configuration> configuration;
    std::unique_ptr<Content::ContentManager> contentManager;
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

// The first entry of the key; none without configuration or metadata.
const Config::MetadataEntry* FindEntry(std::string_view key) {
    if (!S().configuration) return nullptr;
    for (const Config::MetadataEntry& entry : S().configuration->Metadata)
        if (entry.Key == key) return &entry;
    return nullptr;
}

template <class T>
T& SharedObject(engine::Ref<T>& ref, const char* name) {
    if (T* existing = ref.get()) return *existing;
    engine::GameObject& object = engine::GameObject::Create(name);
    engine::DontDestroyOnLoad(object);
    T& component = object.AddComponent<T>();
    ref = engine::Ref<T>(&component);
    return component;
}

void OnGdprDialogButton(int buttonIndex) {
    engine::Log::Info("OnDialogButton Pressed: " + std::to_string(buttonIndex));
    if (buttonIndex == 0) engine::net::Browser::OpenURL(WrenlySettings::PrivacyPolicyURL);
}

}  // namespace

bool Wrenly::Initialize(const std::string& appKey, bool debugMode) {
    // In debug mode the key is the document's address, not a secret.
    Recorder().Record("Initialize", debugMode ? appKey : Utils::LibraryCallRecorder::Masked(appKey), debugMode);
    if (S().started) {
        Logger::Error("Initialize was called already: the configuration is downloaded once per run");
        return false;
    }
    S().started = true;
    S().debugMode = debugMode;
    ConfigurationDownloader::OnDownloadConfigCompleted += &Wrenly::OnDownloadConfigCompleted;
    if (debugMode)
        ConfigurationDownloader::DownloadFromUrl(appKey);
    else
        ConfigurationDownloader::Download(appKey);
    return false;
}

void Wrenly::OnDownloadConfigCompleted(const ConfigurationDownloader::DownloadConfigResult& result) {
    S().configuration = std::make_shared<Configuration>();
    if (!result.Success) {
        Logger::Error("couldn't download any config. default behaviour is enabled.");
        OnInitializationCompleted.Invoke(false);
        return;
    }
    Logger::Info(result.ConfigurationJson.ToJson().dump(4));
    bool valid = Config::ConfigurationParser::Parse(result.ConfigurationJson, S().configuration);
    if (valid) {
        S().contentManager = std::make_unique<Content::ContentManager>(S().configuration->Content);
        S().contentManager->OnContentDownloaded += {&S(), [] { OnContentDownloaded.Invoke(); }};
        S().contentManager->Process();
        Logger::Info("successfully initialized");
        S().initialized = true;
    } else {
        Logger::Error("couldn't parse configuration json object!");
    }
    OnInitializationCompleted.Invoke(valid);
}

bool Wrenly::Initialized() { return S().initialized; }
bool Wrenly::DebugMode() { return S().debugMode; }

std::string Wrenly::AppKey() { return S().configuration ? S().configuration->ApplicationKey : std::string(); }

std::shared_ptr<const Configuration> Wrenly::CurrentConfiguration() { return S().configuration; }

bool Wrenly::HasMetadataKey(std::string_view key) { return FindEntry(key) != nullptr; }

std::optional<std::string> Wrenly::GetMetadataValueRaw(std::string_view key) {
    const Config::MetadataEntry* entry = FindEntry(key);
    return entry ? entry->Value : std::nullopt;
}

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
    asset = Content::ContentAsset();
    return false;
}

std::string Wrenly::GetUrlFromFilePath(std::string_view filePath) {
    return engine::Format(S().debugMode ? WrenlySettings::TestServerPathTemplate
                                        : WrenlySettings::ProductionServerPathTemplate,
                          std::string(filePath));
}

bool Wrenly::CrossPromoInitialized() { return false; }

bool Wrenly::ShowGdprWindow() {
    NativeMessages::IMessagesPlatform& platform = NativeMessages::Messages::Instance();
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
    Recorder().ClearCalls();
}

}  // namespace wrenly
