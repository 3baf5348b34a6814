/*
 * Turns WAV or OGG bytes, or raw float samples, into 16-bit stereo at the mixer's rate. LoadFile
 * gives its clip to the caller, while Load, FromMemory and Create leave theirs in one shared store
 * and return plain pointers that last until UnloadAll. Load also indexes the store by path.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Files.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace engine::audio {

WOODHEW_TYPE(AudioClip, "Engine.Audio.AudioClip") {}

namespace {

// clips owns; byPath only points into it, so the two must be emptied together.
struct ClipStore {
    std::vector<std::unique_ptr<AudioClip>> clips;
    std::map<std::string, AudioClip*, std::less<>> byPath;
};

// Built on first use, so it works whatever order static objects start in.
ClipStore& Store() {
    static ClipStore store;
    return store;
}

// The returned pointer survives later growth of the vector, since only the unique_ptrs move.
AudioClip* Keep(std::unique_ptr<AudioClip> clip) {
    auto& store = Store();
    store.clips.push_back(std::move(clip));
    return store.clips.back().get();
}

// The message is logged even when the caller passes no error string.
void Fail(std::string* error, const std::string& message) {
    if (error) *error = message;
    Log::Error(message);
}

std::shared_ptr<PcmData> Decode(const std::string& name, const std::string& bytes, std::string* error) {
    // SDL_mixer converts to the format of the opened device while loading, so the device must be
    // open first.
    if (!AudioDevice::EnsureOpen()) {
        Fail(error, name + ": cannot decode sound, audio is unavailable");
        return nullptr;
    }
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 makes SDL_mixer close rw itself, on failure too.
    Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!chunk) {
        Fail(error, name + ": not a readable WAV or OGG sound (" + SDL_GetError() + ")");
        return nullptr;
    }
    auto pcm = std::make_shared<PcmData>();
    // alen counts bytes. Ten bytes hold five 16-bit samples, cut to four so that only whole stereo
    // frames remain.
    size_t count = chunk->alen / sizeof(Sample);
    count -= count % kChannels;
    if (static_cast<double>(count / kChannels) > AudioClip::kMaxSeconds * kSampleRate) {
        Mix_FreeChunk(chunk);
        Fail(error, name + ": sound longer than the longest clip accepted");
        return nullptr;
    }
    const auto* samples = reinterpret_cast<const Sample*>(chunk->abuf);
    // Copied because the chunk and its buffer are freed next.
    pcm->samples.assign(samples, samples + count);
    Mix_FreeChunk(chunk);
    return pcm;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::shared_ptr<const PcmData> pcm, std::string path)
    : pcm_(pcm ? std::move(pcm) : std::make_shared<PcmData>()), path_(std::move(path)) {
    SetName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::LoadFile(const std::string& path, std::string* error) {
    std::string readError;
    auto bytes = Files::ReadAll(path, &readError);
    if (!bytes) {
        Fail(error, readError);
        return nullptr;
    }
    auto pcm = Decode(path, *bytes, error);
    if (!pcm) return nullptr;
    // "sounds/door.open.wav" becomes "door.open". Without a slash, npos + 1 wraps to 0 and the
    // whole path is used.
    std::string name = path.substr(path.find_last_of('/') + 1);
    name = name.substr(0, name.find_last_of('.'));
    return std::make_unique<AudioClip>(name, std::move(pcm), path);
}

AudioClip* AudioClip::Load(const std::string& path, std::string* error) {
    auto& store = Store();
    if (auto it = store.byPath.find(path); it != store.byPath.end()) return it->second;
    auto clip = LoadFile(path, error);
    // A failure is not cached, so a later call tries the file again.
    if (!clip) return nullptr;
    AudioClip* kept = Keep(std::move(clip));
    store.byPath[path] = kept;
    return kept;
}

AudioClip* AudioClip::FromMemory(const std::string& name, const std::string& bytes, std::string* error) {
    auto pcm = Decode(name, bytes, error);
    return pcm ? Keep(std::make_unique<AudioClip>(name, std::move(pcm))) : nullptr;
}

// Bad channels or rate are logged and still give a clip, one with no frames, so callers do not get
// null.
AudioClip* AudioClip::Create(const std::string& name, const std::vector<float>& samples, int channels,
                             int sampleRate) {
    auto pcm = std::make_shared<PcmData>();
    if (channels >= 1 && channels <= 2 && sampleRate > 0) {
        size_t inFrames = samples.size() / static_cast<size_t>(channels);
        // Input frames per output frame. At half the mixer's rate this is 0.5: 100 frames become
        // 200, and output frame 3 reads at 1.5, midway between input frames 1 and 2.
        double ratio = static_cast<double>(sampleRate) / kSampleRate;
        size_t outFrames = static_cast<size_t>(std::floor(static_cast<double>(inFrames) / ratio));
        pcm->samples.resize(outFrames * kChannels);
        for (size_t i = 0; i < outFrames; ++i) {
            double src = static_cast<double>(i) * ratio;
            // inFrames - 1 cannot wrap here: with no input frames outFrames is 0 and the loop does
            // not run.
            size_t a = std::min(static_cast<size_t>(src), inFrames - 1);
            size_t b = std::min(a + 1, inFrames - 1);
            float t = static_cast<float>(src - static_cast<double>(a));
            for (int c = 0; c < kChannels; ++c) {
                // Mono input has only channel 0, which feeds both sides.
                int from = std::min(c, channels - 1);
                float x = samples[a * channels + from], y = samples[b * channels + from];
                float v = std::clamp(x + (y - x) * t, -1.0f, 1.0f);
                pcm->samples[i * kChannels + c] = static_cast<Sample>(std::lround(v * 32767.0f));
            }
        }
    } else {
        Log::Error("audio clip '" + name + "': needs 1 or 2 channels and a positive rate");
    }
    return Keep(std::make_unique<AudioClip>(name, std::move(pcm)));
}

void AudioClip::UnloadAll() {
    auto& store = Store();
    store.byPath.clear();
    store.clips.clear();
}

}  // namespace engine::audio
