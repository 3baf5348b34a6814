#pragma once
// Plays a video file: prepare (open it and decode the first picture), then play, pause, stop.
// Time runs on real time (a paused game does not stop a cut-scene) and the sound track goes to a
// mixer group, the music group unless another is set.
//
// Events are raised from the player's Update, never inside the call that caused them, so a
// listener added right after Prepare or Play still hears them:
//   prepareCompleted  the first picture is ready (Play prepares first when needed)
//   loopPointReached  the end of the video (each pass when looping)
//   errorReceived     the file cannot be opened or decoded; the message names it. The video then
//                     counts as finished: loopPointReached follows, and it is no longer playing.
//
// The picture is frame() (RGBA, with a counter that grows with each new picture) or Texture(),
// an SDL texture for a raw image or sprite, updated when the picture changed.

#include <memory>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/video/VideoFrame.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace engine::video {

class VideoDecoder;

class VideoPlayer : public Behaviour {
public:
    VideoPlayer();
    ~VideoPlayer() override;

    // The clip: a path, relative paths taken from the content folder.
    const std::string& url() const { return url_; }
    void SetUrl(std::string url);

    // Playback.
    void Prepare();
    void Play();
    void Pause();
    void Stop();
    bool isPrepared() const { return state_ == State::Prepared || state_ == State::Playing || state_ == State::Paused; }
    bool isPlaying() const { return state_ == State::Playing; }
    bool isPaused() const { return state_ == State::Paused; }
    // The end was reached without looping, or the file failed.
    bool IsFinished() const { return state_ == State::Finished; }
    bool HasError() const { return !lastError_.empty(); }
    const std::string& lastError() const { return lastError_; }
    double time() const { return time_; }
    double length() const { return length_; }

    // Settings.
    bool isLooping() const { return loop_; }
    void SetLooping(bool loop) { loop_ = loop; }
    bool playOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }
    float playbackSpeed() const { return speed_; }
    void SetPlaybackSpeed(float speed);
    float volume() const { return volume_; }
    void SetVolume(float volume);
    audio::AudioMixerGroup* audioOutputGroup() const { return output_.get(); }
    void SetAudioOutputGroup(audio::AudioMixerGroup* group);
    // The voice of the sound track (0 when the video is silent or not prepared).
    audio::VoiceId soundVoice() const { return sound_; }

    // The picture.
    const VideoFrame& frame() const;
    int width() const;
    int height() const;
    // A streaming texture of renderer holding the current picture; null before the first picture.
    SDL_Texture* Texture(SDL_Renderer* renderer);

    Event<VideoPlayer&> prepareCompleted;
    Event<VideoPlayer&> loopPointReached;
    Event<VideoPlayer&, const std::string&> errorReceived;

    void Fields(FieldVisitor& v) override;
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    enum class State { Idle, Preparing, Prepared, Playing, Paused, Finished };
    std::string ResolvedPath() const;
    bool Open();
    void Fail(const std::string& message);
    void Advance(double seconds);
    void PushAudio();
    audio::VoiceParams SoundParams() const;
    void CloseSound();
    void ReleaseTexture();

    std::string url_;
    bool playOnAwake_ = true;
    bool loop_ = false;
    float speed_ = 1;
    float volume_ = 1;
    Ref<audio::AudioMixerGroup> output_;

    State state_ = State::Idle;
    bool playWhenPrepared_ = false;
    double time_ = 0;
    double length_ = 0;
    std::string lastError_;
    std::unique_ptr<VideoDecoder> decoder_;
    audio::VoiceId sound_ = 0;
    SDL_Texture* texture_ = nullptr;
    SDL_Renderer* textureRenderer_ = nullptr;
    int64_t textureIndex_ = -1;
};

}  // namespace engine::video
