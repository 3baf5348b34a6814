/*
 * Holds the playing voices, both clips and pushed streams, and mixes them into the output block.
 * Each clip has two clocks: Advance moves position by engine time, which callers see and which
 * ends the clip, while Render moves renderPosition as the device asks for sound. Voices are shared
 * with the audio thread under mutex_. Gains are worked out by the calls that set them and stored
 * in the voice, so mixing only reads a number.
 */
#include "engine/audio/AudioEngine.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioMixerGroup.h"

namespace engine::audio {

AudioEngine& AudioEngine::Get() {
    static AudioEngine engine;
    return engine;
}

// Room for 4096 frames from the start, so that usual block sizes need no allocation inside Render.
AudioEngine::AudioEngine() { scratch_.resize(4096 * kChannels); }
AudioEngine::~AudioEngine() = default;

// Callers hold mutex_ and may use the pointer only until they release it, since another call can
// remove the voice.
AudioEngine::Voice* AudioEngine::Find(VoiceId id) {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

const AudioEngine::Voice* AudioEngine::Find(VoiceId id) const {
    for (auto& v : voices_)
        if (v.id == id) return &v;
    return nullptr;
}

float AudioEngine::GainOf(const VoiceParams& p) {
    float g = std::clamp(p.volume, 0.0f, 1.0f);
    // A source that names no group still answers to the master volume.
    auto* group = p.group.get();
    g *= group ? group->EffectiveGain() : DefaultMixer().master().EffectiveGain();
    return g;
}

namespace {
// The finite tests come first because clamp lets NaN through. A pitch of 5 becomes 3, a NaN pitch
// 1 and a NaN volume 0.
VoiceParams Sanitized(VoiceParams p) {
    p.pitch = std::isfinite(p.pitch) ? std::clamp(p.pitch, 0.0f, 3.0f) : 1.0f;
    if (!std::isfinite(p.volume)) p.volume = 0;
    return p;
}
}  // namespace

// Clip voices.

VoiceId AudioEngine::Play(std::shared_ptr<const PcmData> pcm, double startFrame, const VoiceParams& params) {
    // 0 stands for no voice; an empty clip gets no voice at all.
    if (!pcm || pcm->frames() == 0) return 0;
    Voice v;
    v.params = Sanitized(params);
    v.pcm = std::move(pcm);
    v.position = std::clamp(startFrame, 0.0, static_cast<double>(v.pcm->frames()));
    v.renderPosition = v.position;
    v.gain = GainOf(v.params);
    std::lock_guard lock(mutex_);
    v.id = nextId_++;
    // When the counter wraps it skips 0, which Play returns for failure.
    if (nextId_ == 0) nextId_ = 1;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioEngine::Stop(VoiceId id) {
    std::lock_guard lock(mutex_);
    std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void AudioEngine::SetPaused(VoiceId id, bool paused) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) v->paused = paused;
}

void AudioEngine::SetParams(VoiceId id, const VoiceParams& params) {
    VoiceParams p = Sanitized(params);
    // Worked out before locking, to keep the audio thread's wait short.
    float gain = GainOf(p);
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) {
        v->params = std::move(p);
        v->gain = gain;
    }
}

void AudioEngine::Seek(VoiceId id, double frame) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id); v && v->pcm) {
        // Both clocks move together, and clearing ended lets a clip that was already mixed to its
        // end sound again.
        v->position = std::clamp(frame, 0.0, static_cast<double>(v->pcm->frames()));
        v->renderPosition = v->position;
        v->ended = false;
    }
}

bool AudioEngine::Exists(VoiceId id) const {
    std::lock_guard lock(mutex_);
    return Find(id) != nullptr;
}

bool AudioEngine::IsPaused(VoiceId id) const {
    std::lock_guard lock(mutex_);
    auto* v = Find(id);
    return v && v->paused;
}

double AudioEngine::Position(VoiceId id) const {
    std::lock_guard lock(mutex_);
    auto* v = Find(id);
    return v ? v->position : 0.0;
}

float AudioEngine::MixGain(VoiceId id) const {
    std::lock_guard lock(mutex_);
    auto* v = Find(id);
    return v ? v->gain : 0.0f;
}

// Streams.

VoiceId AudioEngine::OpenStream(const VoiceParams& params) {
    // pcm stays empty, which is how the other methods tell a stream from a clip.
    Voice v;
    v.params = Sanitized(params);
    v.gain = GainOf(v.params);
    std::lock_guard lock(mutex_);
    v.id = nextId_++;
    if (nextId_ == 0) nextId_ = 1;
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void AudioEngine::PushStream(VoiceId id, const float* stereo, size_t frames, int sampleRate) {
    if (sampleRate <= 0 || !stereo) return;
    std::lock_guard lock(mutex_);
    auto* v = Find(id);
    if (!v || v->pcm) return;
    // The queue holds frames of one rate only, so a change of rate drops what was queued at the
    // old one.
    if (v->streamRate != sampleRate) {
        v->queue.clear();
        v->streamPhase = 0;
        v->streamRate = sampleRate;
    }
    v->queue.insert(v->queue.end(), stereo, stereo + frames * kChannels);
    size_t cap = static_cast<size_t>(kMaxQueuedSeconds * sampleRate) * kChannels;
    // The oldest sound goes first: with a cap of 100 values and 130 queued, the first 30 are
    // erased. Both sizes are whole frames, so left and right stay in step.
    if (v->queue.size() > cap) v->queue.erase(v->queue.begin(), v->queue.begin() + (v->queue.size() - cap));
}

void AudioEngine::ClearStream(VoiceId id) {
    std::lock_guard lock(mutex_);
    if (auto* v = Find(id)) {
        v->queue.clear();
        v->streamPhase = 0;
    }
}

double AudioEngine::QueuedSeconds(VoiceId id) const {
    std::lock_guard lock(mutex_);
    auto* v = Find(id);
    if (!v || v->pcm) return 0;
    return static_cast<double>(v->queue.size() / kChannels) / v->streamRate;
}

// Clock and mixing.

// Frame times are floats: 50 frames of 0.02 s fall a hair short of one second. A clip that is
// within a hundredth of a sample of its end has ended.
constexpr double kEndTolerance = 0.01;

void AudioEngine::Advance(double seconds) {
    // Written this way round so that NaN is refused along with zero and negative times.
    if (!(seconds > 0)) return;
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) {
        if (!v.pcm || v.paused) continue;
        double n = static_cast<double>(v.pcm->frames());
        // Half a second at pitch 2 moves the clip by one second's worth of frames.
        v.position += seconds * kSampleRate * v.params.pitch;
        // The tolerance is added before the wrap and taken off after it. In a looping clip of 100
        // frames, 130 wraps to 30, while 99.995 gives -0.005, which the next line lifts to 0. A
        // clip that does not loop is set to exactly n, which the removal below tests for.
        if (v.position >= n - kEndTolerance) v.position = v.params.loop ? std::fmod(v.position + kEndTolerance, n) - kEndTolerance : n;
        if (v.position < 0) v.position = 0;
    }
    // From here on a finished clip's id finds nothing, so Exists turns false.
    std::erase_if(voices_, [](const Voice& v) {
        return v.pcm && !v.params.loop && v.position >= static_cast<double>(v.pcm->frames());
    });
}

// Voices store their gain, so a changed group volume reaches those already playing only through
// this call or SetParams.
void AudioEngine::RefreshGains() {
    std::lock_guard lock(mutex_);
    for (auto& v : voices_) v.gain = GainOf(v.params);
}

void AudioEngine::MixClip(Voice& v, float* acc, int frames) {
    const auto& s = v.pcm->samples;
    const size_t n = v.pcm->frames();
    const double step = v.params.pitch;
    double pos = v.renderPosition;
    // ended only silences the voice here; removing it is left to Advance.
    for (int i = 0; i < frames && !v.ended; ++i) {
        size_t a = static_cast<size_t>(pos);
        if (a >= n) break;
        // The last frame blends into the first when looping, so the seam stays smooth; otherwise
        // it blends with itself.
        size_t b = a + 1 < n ? a + 1 : (v.params.loop ? 0 : a);
        float t = static_cast<float>(pos - static_cast<double>(a));
        for (int c = 0; c < kChannels; ++c) {
            float x = s[a * kChannels + c], y = s[b * kChannels + c];
            acc[i * kChannels + c] += (x + (y - x) * t) * v.gain;
        }
        pos += step;
        if (pos >= static_cast<double>(n)) {
            // fmod also covers steps longer than the clip: with 2 frames, going from 1.5 at pitch
            // 3 gives 4.5, which wraps to 0.5.
            if (v.params.loop) pos = std::fmod(pos, static_cast<double>(n));
            else v.ended = true;
        }
    }
    v.renderPosition = pos;
}

void AudioEngine::MixStream(Voice& v, float* acc, int frames) {
    const double step = static_cast<double>(v.streamRate) / kSampleRate;
    for (int i = 0; i < frames; ++i) {
        // Blending needs two frames. When the queue runs short, the stream adds nothing more to
        // this block and its last frame waits for the next push.
        if (v.queue.size() < 2 * kChannels) break;
        float t = static_cast<float>(v.streamPhase);
        for (int c = 0; c < kChannels; ++c) {
            float x = v.queue[c], y = v.queue[kChannels + c];
            // Stream samples are floats around -1 to 1; the factor brings them to the 16-bit scale
            // that clips already have.
            acc[i * kChannels + c] += (x + (y - x) * t) * 32767.0f * v.gain;
        }
        v.streamPhase += step;
        // A stream at twice the mixer's rate drops two frames per output frame; at half the rate,
        // one frame every second output frame. The fraction left carries into the next block.
        while (v.streamPhase >= 1.0 && v.queue.size() >= kChannels) {
            v.queue.erase(v.queue.begin(), v.queue.begin() + kChannels);
            v.streamPhase -= 1.0;
        }
    }
}

void AudioEngine::Render(Sample* out, int frames) {
    if (frames <= 0) return;
    std::lock_guard lock(mutex_);
    size_t need = static_cast<size_t>(frames) * kChannels;
    if (scratch_.size() < need) scratch_.resize(need);
    float* acc = scratch_.data();
    std::fill(acc, acc + need, 0.0f);
    for (auto& v : voices_) {
        if (v.paused) continue;
        if (v.pcm) MixClip(v, acc, frames);
        else MixStream(v, acc, frames);
    }
    // Voices are summed as floats and limited once at the end, so a loud sum of 40000 becomes
    // 32767 instead of wrapping to a negative sample.
    for (size_t i = 0; i < need; ++i) out[i] = static_cast<Sample>(std::clamp(acc[i], -32768.0f, 32767.0f));
}

size_t AudioEngine::VoiceCount() const {
    std::lock_guard lock(mutex_);
    return voices_.size();
}

AudioMixer& AudioEngine::DefaultMixer() {
    // Made on first need, which may come from GainOf for a voice that names no group.
    if (!defaultMixer_) defaultMixer_ = AudioMixer::CreateStandard("Main");
    return *defaultMixer_;
}

void AudioEngine::Reset() {
    {
        // The inner block drops the lock before the mixer is destroyed. Voices go first, so none
        // is left playing through that mixer's groups.
        std::lock_guard lock(mutex_);
        voices_.clear();
    }
    defaultMixer_.reset();
}

}  // namespace engine::audio
