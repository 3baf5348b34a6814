/*
 * Builds a mixer's group tree and its table of parameter names, from code or from JSON. LoadFile
 * and Parse differ only in where the text comes from; both end in FromJson, which fills a new
 * mixer and hands it over only when the whole document is valid. SetFloat stores dB in a group and
 * then has AudioEngine recompute the voices' gains. The mixer owns its groups, while parents and
 * exposed entries are raw pointers to them, so none of these may be used after the mixer is gone.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <functional>
#include <nlohmann/json.hpp>

#include "engine/audio/AudioEngine.h"
#include "engine/core/JsonLimits.h"
#include "engine/core/TypeRegistry.h"

namespace engine::audio {

WOODHEW_TYPE(AudioMixer, "Engine.Audio.AudioMixer") {}
WOODHEW_TYPE(AudioMixerGroup, "Engine.Audio.AudioMixerGroup") {}

float AudioMixer::DbToGain(float db) {
    // NaN and both infinities count as silence too. The cut is exact: -80 gives 0, not the 0.0001
    // of the formula.
    if (!std::isfinite(db) || db <= kSilentDb) return 0;
    // Amplitude, not power: -20 dB gives 0.1, 0 dB gives 1 and +20 dB gives 10, so a positive
    // value amplifies.
    return std::pow(10.0f, db / 20.0f);
}

// The master has to be the first group, since master() reads the front of the list. Its null
// parent is what ends the walk up the chain in EffectiveGain.
AudioMixer::AudioMixer() { groups_.push_back(std::make_unique<AudioMixerGroup>("Master", *this, nullptr)); }
AudioMixer::~AudioMixer() = default;

std::unique_ptr<AudioMixer> AudioMixer::CreateStandard(std::string name) {
    auto mixer = std::make_unique<AudioMixer>();
    mixer->SetName(std::move(name));
    mixer->Expose("volume_master", mixer->master());
    mixer->Expose("volume_music", mixer->AddGroup("Music"));
    mixer->Expose("volume_sfx", mixer->AddGroup("Sfx"));
    return mixer;
}

AudioMixer& AudioMixer::Default() { return AudioEngine::Get().DefaultMixer(); }

// Groups.

AudioMixerGroup& AudioMixer::AddGroup(const std::string& name, AudioMixerGroup* parent) {
    // An existing group keeps the parent it has; the parent argument is then ignored.
    if (auto* existing = FindGroup(name)) return *existing;
    // Each group has its own allocation, so pointers to it stay valid when the vector grows.
    groups_.push_back(std::make_unique<AudioMixerGroup>(name, *this, parent ? parent : &master()));
    return *groups_.back();
}

AudioMixerGroup* AudioMixer::FindGroup(std::string_view name) const {
    for (auto& g : groups_)
        if (g->name() == name) return g.get();
    return nullptr;
}

// Exposed parameters.

void AudioMixer::Expose(const std::string& parameter, AudioMixerGroup& group) {
    // Exposing a name again points it at the new group, which keeps one entry per name.
    for (auto& e : exposed_)
        if (e.name == parameter) {
            e.group = &group;
            return;
        }
    exposed_.push_back({parameter, &group});
}

const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view parameter) const {
    for (auto& e : exposed_)
        if (e.name == parameter) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float db) {
    auto* e = FindExposed(parameter);
    // A non-finite value is refused here so that the caller gets false; SetVolumeDb would drop it
    // without a word.
    if (!e || !std::isfinite(db)) return false;
    e->group->SetVolumeDb(db);
    AudioEngine::Get().RefreshGains();
    return true;
}

// For an unknown name db is left as it was, so callers can preset a fallback.
bool AudioMixer::GetFloat(std::string_view parameter, float& db) const {
    auto* e = FindExposed(parameter);
    if (!e) return false;
    db = e->group->volumeDb();
    return true;
}

bool AudioMixer::ClearFloat(std::string_view parameter) { return SetFloat(parameter, 0.0f); }

// Content.

std::unique_ptr<AudioMixer> AudioMixer::LoadFile(const std::string& path, std::string& error) {
    nlohmann::json root;
    JsonParseError parseError;
    if (!JsonLimits::ReadFile(path, root, parseError)) {
        error = path + (parseError.where.empty() ? "" : " " + parseError.where) + ": " + parseError.message;
        return nullptr;
    }
    return FromJson(root, path, error);
}

std::unique_ptr<AudioMixer> AudioMixer::Parse(std::string_view text, const std::string& file, std::string& error) {
    nlohmann::json root;
    JsonParseError parseError;
    if (!JsonLimits::Parse(text, root, parseError)) {
        error = file + " " + parseError.where + ": " + parseError.message;
        return nullptr;
    }
    return FromJson(root, file, error);
}

std::unique_ptr<AudioMixer> AudioMixer::FromJson(const nlohmann::json& root, const std::string& path, std::string& error) {
    // Returns nullptr so that FromJson can return the call directly; the bool lambdas below use
    // the comma operator to record the error and then answer false.
    auto fail = [&](const std::string& where, const std::string& message) {
        error = path + " " + where + ": " + message;
        return nullptr;
    };
    if (!root.is_object()) return fail("/", "a mixer is an object with \"groups\" and \"exposedParameters\"");
    auto mixer = std::make_unique<AudioMixer>();
    // Each entry: {"name": .., other: ..}, both texts; `other` may be left out when optional.
    auto entries = [&](const char* list, const char* other, bool otherOptional,
                       const std::function<bool(const std::string&, const std::string&, const std::string&)>& take) {
        auto it = root.find(list);
        // A missing list is valid: an empty object gives a mixer with just the master.
        if (it == root.end()) return true;
        if (!it->is_array()) return (fail(std::string("/") + list, "expected a list"), false);
        for (size_t i = 0; i < it->size(); ++i) {
            std::string where = std::string("/") + list + "/" + std::to_string(i);
            const auto& e = (*it)[i];
            // For an entry that is no object, end() only fills the variable; the next test rejects
            // the entry before name is read.
            auto name = e.is_object() ? e.find("name") : e.end();
            if (!e.is_object() || name == e.end() || !name->is_string() || name->get<std::string>().empty())
                return (fail(where, "expected {\"name\": text, ...}"), false);
            auto o = e.find(other);
            // Optional means the key may be absent. A value that is there but is not a text fails
            // in both lists.
            if ((o == e.end() && !otherOptional) || (o != e.end() && !o->is_string()))
                return (fail(where + "/" + other, "expected a text"), false);
            if (!take(where, name->get<std::string>(), o == e.end() ? "" : o->get<std::string>())) return false;
        }
        return true;
    };
    // A parent must come earlier in the list, so the groups always form a tree.
    bool ok = entries("groups", "parent", true, [&](const std::string& where, const std::string& name, const std::string& parent) {
        // FindGroup sees only the groups added so far: with A (parent B) listed before B, the load
        // fails at /groups/0/parent.
        AudioMixerGroup* p = parent.empty() ? &mixer->master() : mixer->FindGroup(parent);
        if (!p) return (fail(where + "/parent", "no group \"" + parent + "\" earlier in the list"), false);
        if (name != "Master") mixer->AddGroup(name, p);
        return true;
    });
    // Runs after the groups because it looks them up by name, and is skipped when they failed, so
    // the first error is the one reported.
    ok = ok && entries("exposedParameters", "group", false, [&](const std::string& where, const std::string& name, const std::string& group) {
        AudioMixerGroup* g = mixer->FindGroup(group);
        if (!g) return (fail(where + "/group", "no group \"" + group + "\""), false);
        mixer->Expose(name, *g);
        return true;
    });
    if (!ok) return nullptr;
    return mixer;
}

}  // namespace engine::audio
