#pragma once
// The voices that are sounding: each played clip, one-shot or video sound track is one voice.
// The main thread starts, changes and stops voices and advances their time by the engine clock
// (real time, so sound goes on while the game is paused); the device's thread mixes them. Both
// sides share the voice list under one lock, held only for short copies and the mixing of a block.
//
// Playback time is the clock's, never the device's: with a device, without one and in tests that
// run frames faster than real time, a source's time and is-playing agree with the frames.

#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"

namespace engine::audio {

class AudioMixer;
class AudioMixerGroup;

using VoiceId = uint32_t;

struct VoiceParams {
    float volume = 1;  // the source's volume (times a one-shot's scale)
    float pitch = 1;   // playback speed, 0..3
    bool loop = false;
    Ref<AudioMixerGroup> group;  // none: straight to the output
};

class AudioEngine {
public:
    static AudioEngine& Get();

    // Clip voices. Start at frame startFrame of the clip.
    VoiceId Play(std::shared_ptr<const PcmData> pcm, double startFrame, const VoiceParams& params);
    void Stop(VoiceId id);
    void SetPaused(VoiceId id, bool paused);
    void SetParams(VoiceId id, const VoiceParams& params);
    void Seek(VoiceId id, double frame);
    // A voice exists from Play until it is stopped or a clip without loop reaches its end.
    bool Exists(VoiceId id) const;
    bool IsPaused(VoiceId id) const;
    double Position(VoiceId id) const;  // frames into the clip; 0 for a voice that is gone
    // The gain the voice is mixed with: volume, group and its parents; 0 for a voice that is gone.
    float MixGain(VoiceId id) const;

    // Stream voices (a video's sound track): float stereo at any rate, queued and consumed by the
    // device. Without a device the queue is capped at kMaxQueuedSeconds, oldest sound dropped.
    static constexpr double kMaxQueuedSeconds = 1.0;
    VoiceId OpenStream(const VoiceParams& params);
    void PushStream(VoiceId id, const float* stereo, size_t frames, int sampleRate);
    void ClearStream(VoiceId id);
    double QueuedSeconds(VoiceId id) const;

    // Clock and mixing.
    void Advance(double seconds);
    // Recomputes every voice's gain from its group: a mixer parameter applies to all at once.
    void RefreshGains();
    // Mixes frames of interleaved stereo into out (the device thread calls this).
    void Render(Sample* out, int frames);
    size_t VoiceCount() const;

    // The mixer sources use when they name no group; made on first use, rebuilt by Reset.
    AudioMixer& DefaultMixer();
    // Drops every voice and the default mixer (engine shutdown).
    void Reset();

    ~AudioEngine();

private:
    struct Voice {
        VoiceId id = 0;
        VoiceParams params;
        std::shared_ptr<const PcmData> pcm;  // null for streams
        double position = 0;                 // clock time, in frames
        double renderPosition = 0;           // the device's read head, in frames
        float gain = 1;
        bool paused = false;
        bool ended = false;  // the device reached the end of a clip without loop
        // Streams: queued stereo frames at streamRate.
        std::deque<float> queue;
        int streamRate = kSampleRate;
        double streamPhase = 0;
    };
    AudioEngine();
    Voice* Find(VoiceId id);
    const Voice* Find(VoiceId id) const;
    float GainOf(const VoiceParams& p);
    void MixClip(Voice& v, float* acc, int frames);
    void MixStream(Voice& v, float* acc, int frames);

    mutable std::mutex mutex_;
    std::vector<Voice> voices_;
    VoiceId nextId_ = 1;
    std::vector<float> scratch_;
    std::unique_ptr<AudioMixer> defaultMixer_;
};

}  // namespace engine::audio
