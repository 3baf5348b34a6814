#pragma once
// A mixer: a tree of groups under "Master" and exposed parameters, each a name for one group's
// volume in dB. Setting a parameter changes the gain of every source of that group (and of the
// groups below it) at once.
//
// Content describes a mixer in a "*.mixer.json" file (see docs/audio-video.md); its groups are
// named as parts: "Audio/Main.mixer.json#Sfx". The master group always exists; the standard mixer
// has Master, Music and Sfx with "volume_master", "volume_music" and "volume_sfx".

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Object.h"

namespace engine::audio {

class AudioMixer : public Object {
public:
    // dB at or below this are silence (the gain is 0, as the designer's mixer treats them).
    static constexpr float kSilentDb = -80.0f;
    static float DbToGain(float db);

    AudioMixer();
    ~AudioMixer() override;
    static std::unique_ptr<AudioMixer> CreateStandard(std::string name);
    // Reads a "*.mixer.json" file; null with the reason (file and JSON path) in error.
    static std::unique_ptr<AudioMixer> LoadFile(const std::string& path, std::string& error);
    // The same from text; `file` is named in messages.
    static std::unique_ptr<AudioMixer> Parse(std::string_view text, const std::string& file, std::string& error);
    // The mixer of sources that name no group: AudioEngine's default, the standard one.
    static AudioMixer& Default();

    // Groups.
    AudioMixerGroup& master() const { return *groups_.front(); }
    // Adds a group under parent (the master when null); an existing name gives the existing group.
    AudioMixerGroup& AddGroup(const std::string& name, AudioMixerGroup* parent = nullptr);
    AudioMixerGroup* FindGroup(std::string_view name) const;
    const std::vector<std::unique_ptr<AudioMixerGroup>>& groups() const { return groups_; }

    // Exposed parameters (dB). Set/Get answer false for an unknown name; Clear returns it to 0 dB.
    void Expose(const std::string& parameter, AudioMixerGroup& group);
    bool SetFloat(std::string_view parameter, float db);
    bool GetFloat(std::string_view parameter, float& db) const;
    bool ClearFloat(std::string_view parameter);

private:
    struct Exposed {
        std::string name;
        AudioMixerGroup* group;
    };
    const Exposed* FindExposed(std::string_view parameter) const;
    static std::unique_ptr<AudioMixer> FromJson(const nlohmann::json& root, const std::string& path, std::string& error);

    std::vector<std::unique_ptr<AudioMixerGroup>> groups_;  // [0] is the master
    std::vector<Exposed> exposed_;
};

}  // namespace engine::audio
