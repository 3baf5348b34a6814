// Teaches the content module to load sounds ("*.wav", "*.ogg") as AudioClips and mixers
// ("*.mixer.json", with "#Group" for a group) so that Ref<AudioClip> and Ref<AudioMixerGroup>
// designer fields can name them. Registered when the library loads, so the content checker knows
// them too; while it checks, sounds are only recognised, not decoded.

#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/AssetLoader.h"
#include "engine/core/Content.h"
#include "engine/core/Files.h"

namespace engine::audio {
namespace {

bool LooksLikeSound(const std::string& bytes) {
    return (bytes.size() >= 12 && bytes.compare(0, 4, "RIFF") == 0 && bytes.compare(8, 4, "WAVE") == 0) ||
           (bytes.size() >= 4 && bytes.compare(0, 4, "OggS") == 0);
}

std::unique_ptr<Object> LoadSound(const AssetFile& file, std::string& error) {
    if (!file.checking) return AudioClip::LoadFile(file.filePath, &error);
    auto bytes = Files::ReadAll(file.filePath, &error);
    if (!bytes) return nullptr;
    if (!LooksLikeSound(*bytes)) {
        error = file.filePath + ": not a WAV or OGG sound";
        return nullptr;
    }
    return std::make_unique<AudioClip>(file.contentPath, nullptr, file.filePath);
}

const bool registered = [] {
    for (const char* suffix : {".wav", ".ogg"}) {
        AssetLoader sound;
        sound.load = &LoadSound;
        Content::RegisterAssetLoader(suffix, std::move(sound));
    }
    AssetLoader mixer;
    mixer.load = [](const AssetFile& file, std::string& error) -> std::unique_ptr<Object> {
        return AudioMixer::LoadFile(file.filePath, error);
    };
    mixer.part = [](Object& asset, std::string_view part) -> Object* {
        auto* m = dynamic_cast<AudioMixer*>(&asset);
        return m ? m->FindGroup(part) : nullptr;
    };
    Content::RegisterAssetLoader(".mixer.json", std::move(mixer));
    return true;
}();

}  // namespace
}  // namespace engine::audio
