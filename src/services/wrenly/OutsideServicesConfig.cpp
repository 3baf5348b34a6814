/*
 * Reads the outside services' settings from JSON, checks them against one table and picks the
 * values for a platform. Load and Parse differ only in where the text comes from: both drop the
 * old settings, let a Reader collect the faults and hand its result to Accept. Accept stores it
 * only when there was no fault, so the settings are either complete or empty. The table kSettings
 * drives both the checking and For, and settings_ runs parallel to it by index.
 */
#include "services/wrenly/OutsideServicesConfig.h"

#include <iterator>
#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/core/Content.h"
#include "engine/core/Files.h"
#include "engine/core/JsonLimits.h"

namespace Game::Wrenly {
namespace {

using Json = nlohmann::json;
using engine::JsonLimits;
using Group = OutsideServicesConfig::PlatformGroup;
using Values = OutsideServicesConfig::Values;

// The group's enum value is its bit position: iPhone gives 1, Android 2 and Default 4, so
// kIPhoneAndDefault is 5 and kEveryGroup is 7.
constexpr unsigned Bit(Group g) { return 1u << static_cast<unsigned>(g); }
constexpr unsigned kDefaultOnly = Bit(Group::Default);
constexpr unsigned kIPhoneAndDefault = Bit(Group::iPhone) | Bit(Group::Default);
constexpr unsigned kPhones = Bit(Group::iPhone) | Bit(Group::Android);
constexpr unsigned kEveryGroup = kPhones | Bit(Group::Default);

// GroupIndex turns a position in this list into a group number, so the order must match
// PlatformGroup.
constexpr const char* kGroupNames[] = {"iPhone", "Android", "Default"};
// A setting's value in each group, in the order of kGroupNames (that of PlatformGroup).
using PerGroup = std::array<std::optional<std::string>, std::size(kGroupNames)>;
constexpr const char* kServices[] = {"mediation", "engineAds", "attribution", "wrenly"};

// One row ties a JSON path to a field of Values by a member pointer. A new setting needs the field
// and a row, and its service must stand in kServices, or ReadRoot never reads it. A group in
// requiredGroups must be present; a group outside allowedGroups is refused. A group that is
// allowed but not required, such as Android for the ad units, falls back to the Default value in
// For.
struct Setting {
    const char* service;
    const char* name;
    std::string Values::*value;
    unsigned requiredGroups;
    unsigned allowedGroups = kEveryGroup;
};

// The groups each setting must give are those the services differ by.
const Setting kSettings[] = {
    {"mediation", "sdkKey", &Values::mediationSdkKey, kDefaultOnly},
    {"mediation", "interstitialAdUnitId", &Values::mediationInterstitialAdUnitId, kIPhoneAndDefault},
    {"mediation", "rewardedAdUnitId", &Values::mediationRewardedAdUnitId, kIPhoneAndDefault},
    {"mediation", "bannerAdUnitId", &Values::mediationBannerAdUnitId, kIPhoneAndDefault},
    {"engineAds", "gameId", &Values::engineAdsGameId, kIPhoneAndDefault},
    {"engineAds", "interstitialPlacement", &Values::engineAdsInterstitialPlacement, kIPhoneAndDefault},
    {"engineAds", "rewardedPlacement", &Values::engineAdsRewardedPlacement, kIPhoneAndDefault},
    {"engineAds", "bannerPlacement", &Values::engineAdsBannerPlacement, kIPhoneAndDefault},
    {"attribution", "apiKey", &Values::attributionApiKey, kDefaultOnly},
    // Android and iPhone have application keys; every other platform reads the test document.
    {"wrenly", "appKey", &Values::wrenlyAppKey, kPhones, kPhones},
    {"wrenly", "contentHost", &Values::contentHost, kDefaultOnly},
    {"wrenly", "configurationHost", &Values::configurationHost, kDefaultOnly},
    {"wrenly", "privacyPolicyUrl", &Values::privacyPolicyUrl, kDefaultOnly},
};
constexpr size_t kSettingCount = std::size(kSettings);

int GroupIndex(std::string_view name) {
    for (size_t i = 0; i < std::size(kGroupNames); ++i)
        if (name == kGroupNames[i]) return static_cast<int>(i);
    return -1;
}

// The kind of a value, never the value: it may be a secret.
std::string Kind(const Json& value) {
    if (value.is_string()) return value.get_ref<const std::string&>().empty() ? "an empty text" : "a text";
    if (value.is_number()) return "a number";
    if (value.is_boolean()) return "true or false";
    if (value.is_null()) return "null";
    if (value.is_array()) return "a list";
    return "an object";
}

// The parser quotes the text it read last, which may be part of a key.
std::string WithoutInput(std::string message) {
    // Cuts from "; last read: " up to "; expected ", or to the end when no such part follows.
    // "syntax error; last read: 'abc'; expected '}'" becomes "syntax error; expected '}'".
    size_t at = message.find("; last read: ");
    if (at == std::string::npos) return message;
    size_t end = message.find("; expected ", at + 1);
    message.erase(at, end == std::string::npos ? std::string::npos : end - at);
    return message;
}

// Walks one document and goes on after a fault, so that a single run lists as many problems as it
// can. It keeps references to the file name and the problem list, which must outlive it.
class Reader {
public:
    Reader(const std::string& file, std::vector<std::string>& problems) : file_(file), problems_(problems) {}

    void Report(const std::string& where, const std::string& message) {
        problems_.push_back(file_ + ": " + (where.empty() ? "" : where + ": ") + message);
        // Counted apart from problems_, because the caller's list may already hold entries from
        // elsewhere and these must not make this document fail.
        ++faults_;
    }
    // Every setting's values, or none when anything is wrong.
    std::optional<std::vector<PerGroup>> ReadRoot(const Json& root) {
        std::vector<PerGroup> out(kSettingCount);
        if (!root.is_object()) {
            Report("/", "expected an object of services, found " + Kind(root));
            return std::nullopt;
        }
        for (auto& [key, value] : root.items())
            if (!IsService(key)) Report("/" + JsonLimits::PathStep(key), "unknown service");
        // Going by the known services, not by the document's keys, is what brings missing ones to
        // light. A missing or malformed service is reported once and its settings are skipped.
        for (const char* service : kServices) {
            std::string where = std::string("/") + service;
            auto found = root.find(service);
            if (found == root.end()) {
                Report(where, "missing");
                continue;
            }
            if (!found->is_object()) {
                Report(where, "expected an object of settings, found " + Kind(*found));
                continue;
            }
            for (auto& [key, value] : found->items())
                if (!IsSetting(service, key)) Report(where + "/" + JsonLimits::PathStep(key), "unknown setting");
            // The string_view makes this a comparison of text; two plain char pointers would be
            // compared by address. The index i puts each setting in its table position, whatever
            // order the document uses.
            for (size_t i = 0; i < kSettingCount; ++i)
                if (kSettings[i].service == std::string_view(service)) ReadSetting(*found, kSettings[i], where, out[i]);
        }
        if (faults_ > 0) return std::nullopt;
        return out;
    }

private:
    static bool IsService(std::string_view name) {
        for (const char* s : kServices)
            if (name == s) return true;
        return false;
    }
    static bool IsSetting(std::string_view service, std::string_view name) {
        for (const Setting& s : kSettings)
            if (service == s.service && name == s.name) return true;
        return false;
    }

    // Fills out with the groups given for one setting and reports each bad one. Groups the
    // document leaves out stay without a value.
    void ReadSetting(const Json& service, const Setting& setting, const std::string& serviceWhere, PerGroup& out) {
        std::string where = serviceWhere + "/" + setting.name;
        auto entry = service.find(setting.name);
        if (entry == service.end()) {
            Report(where, "missing");
            return;
        }
        if (!entry->is_object()) {
            Report(where, "expected an object of values by platform group (\"iPhone\", \"Android\", \"Default\"), found " +
                              Kind(*entry));
            return;
        }
        for (auto& [group, value] : entry->items()) {
            std::string at = where + "/" + JsonLimits::PathStep(group);
            int g = GroupIndex(group);
            // The unknown group has to be caught first, since g is -1 then and shifting by it in
            // the next test would be undefined.
            if (g < 0) {
                Report(at, "unknown platform group; expected \"iPhone\", \"Android\" or \"Default\"");
            } else if (!(setting.allowedGroups & (1u << g))) {
                Report(at, "not a group of this setting: every other platform reads the configuration host's test document");
            } else if (!value.is_string() || value.get_ref<const std::string&>().empty()) {
                Report(at, "expected a text that is not empty, found " + Kind(value));
            } else {
                out[static_cast<size_t>(g)] = value.get<std::string>();
            }
        }
        // Tests for the key only, so a required group with a bad value is not reported a second
        // time as missing. An empty object for sdkKey ends up here with no "Default" value.
        for (size_t g = 0; g < std::size(kGroupNames); ++g)
            if ((setting.requiredGroups & (1u << g)) && !entry->contains(kGroupNames[g]))
                Report(where, std::string("no \"") + kGroupNames[g] + "\" value");
    }

    const std::string& file_;
    std::vector<std::string>& problems_;
    int faults_ = 0;
};

}  // namespace

namespace {
std::string& OverridePath() {
    static std::string path;
    return path;
}
}  // namespace

void OutsideServicesConfig::SetOverridePath(std::string path) { OverridePath() = std::move(path); }

std::string OutsideServicesConfig::ResolvePath(const std::string& contentRelative) {
    // The override is returned as given, without joining it to the content folder, and whatever
    // file the component names.
    if (!OverridePath().empty()) return OverridePath();
    // The conditional makes a temporary string, which the const reference keeps alive until the
    // function returns.
    const std::string& file = contentRelative.empty() ? std::string(DefaultFile) : contentRelative;
    return (std::filesystem::path(engine::Content::Directory()) / file).lexically_normal().string();
}

OutsideServicesConfig::PlatformGroup OutsideServicesConfig::GroupOf(engine::RuntimePlatform platform) {
    switch (platform) {
        case engine::RuntimePlatform::IPhonePlayer: return PlatformGroup::iPhone;
        case engine::RuntimePlatform::Android: return PlatformGroup::Android;
        default: return PlatformGroup::Default;
    }
}

bool OutsideServicesConfig::Load(const std::string& path, std::vector<std::string>& problems) {
    // Cleared before anything can fail, so a failed reload leaves Loaded() false and does not keep
    // the earlier file's values in use.
    settings_.clear();
    loaded_ = false;
    Reader reader(path, problems);
    if (!engine::Files::Exists(path)) {
        reader.Report("", "no such file: the outside services' ids and keys are kept there");
        return false;
    }
    Json root;
    engine::JsonParseError error;
    if (!JsonLimits::ReadFile(path, root, error)) {
        reader.Report(error.where, WithoutInput(error.message));
        return false;
    }
    return Accept(reader.ReadRoot(root));
}

bool OutsideServicesConfig::Parse(std::string_view text, const std::string& fileName, std::vector<std::string>& problems) {
    settings_.clear();
    loaded_ = false;
    Reader reader(fileName, problems);
    Json root;
    engine::JsonParseError error;
    if (!JsonLimits::Parse(text, root, error)) {
        reader.Report(error.where, WithoutInput(error.message));
        return false;
    }
    return Accept(reader.ReadRoot(root));
}

bool OutsideServicesConfig::Accept(std::optional<std::vector<PerGroup>> settings) {
    if (!settings) return false;
    settings_ = std::move(*settings);
    return loaded_ = true;
}

// Before a successful load each field is an empty string, wrenlyAppKey included.
OutsideServicesConfig::Values OutsideServicesConfig::For(engine::RuntimePlatform platform) const {
    Values values;
    if (!loaded_) return values;
    auto own = static_cast<size_t>(GroupOf(platform));
    auto fallback = static_cast<size_t>(PlatformGroup::Default);
    for (size_t i = 0; i < kSettingCount; ++i) {
        const PerGroup& per = settings_[i];
        // The platform's own value wins, then the Default one. On Android a setting given only for
        // iPhone and Default takes the Default value. The empty string is reached by appKey on
        // platforms other than the phones, as that setting may not have a Default value.
        values.*(kSettings[i].value) = per[own] ? *per[own] : per[fallback].value_or("");
    }
    // Has to follow the loop, which fills in configurationHost and leaves wrenlyAppKey empty for
    // this group.
    if (GroupOf(platform) == PlatformGroup::Default)
        values.wrenlyAppKey = "http://" + values.configurationHost + "/" + TestDocumentName;
    return values;
}

}  // namespace Game::Wrenly
