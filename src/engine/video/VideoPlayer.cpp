/*
 * Plays a clip as a component: it keeps the clock, and VideoDecoder supplies the pictures and
 * samples for it. Play and Prepare on an idle or finished player only record a request; a later
 * Update opens the file. While playing, each Update moves time_, decodes up to it and pushes the
 * sound that is due to an audio stream. Pictures reach the screen through Texture, which the
 * drawing side calls with its renderer.
 */
#include "engine/video/VideoPlayer.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Content.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/video/VideoDecoder.h"

namespace engine::video {

WOODHEW_TYPE(VideoPlayer, "Engine.Video.VideoPlayer") {
    type.Method("Play", &VideoPlayer::Play);
    type.Method("Pause", &VideoPlayer::Pause);
    type.Method("Stop", &VideoPlayer::Stop);
    type.Method("Prepare", &VideoPlayer::Prepare);
}

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() {
    CloseSound();
    ReleaseTexture();
}

void VideoPlayer::SetUrl(std::string url) {
    // Setting the same url leaves a running clip alone. A new one stops playback, and Play must be
    // called again.
    if (url == url_) return;
    Stop();
    url_ = std::move(url);
}

// Playback.

void VideoPlayer::Prepare() {
    // Ignored while a clip is being prepared, played or paused. Stop first clears the old decoder,
    // sound and clock, so a finished clip starts again from 0.
    if (state_ == State::Idle || state_ == State::Finished) {
        Stop();
        state_ = State::Preparing;
    }
}

void VideoPlayer::Play() {
    switch (state_) {
        case State::Idle:
        case State::Finished:
            Prepare();
            // Must follow Prepare, whose Stop clears this flag. Update acts on it once the file is
            // open.
            playWhenPrepared_ = true;
            break;
        case State::Preparing: playWhenPrepared_ = true; break;
        case State::Prepared:
        case State::Paused:
            state_ = State::Playing;
            if (sound_) audio::AudioEngine::Get().SetPaused(sound_, false);
            break;
        case State::Playing: break;
    }
}

void VideoPlayer::Pause() {
    // During preparation this only withdraws a pending Play; the clip then comes to rest in
    // Prepared.
    if (state_ == State::Preparing) playWhenPrepared_ = false;
    if (state_ != State::Playing && state_ != State::Prepared) return;
    state_ = State::Paused;
    if (sound_) audio::AudioEngine::Get().SetPaused(sound_, true);
}

void VideoPlayer::Stop() {
    // The picture goes with the decoder: from here frame() returns the empty one.
    decoder_.reset();
    CloseSound();
    state_ = State::Idle;
    playWhenPrepared_ = false;
    time_ = 0;
    lastError_.clear();
}

// Settings.

void VideoPlayer::SetPlaybackSpeed(float speed) {
    // NaN and infinity keep the previous speed. A speed of 0 holds the picture while the state
    // stays Playing.
    if (std::isfinite(speed)) speed_ = std::clamp(speed, 0.0f, 10.0f);
}

void VideoPlayer::SetVolume(float volume) {
    if (!std::isfinite(volume)) return;
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (sound_) audio::AudioEngine::Get().SetParams(sound_, SoundParams());
}

void VideoPlayer::SetAudioOutputGroup(audio::AudioMixerGroup* group) {
    output_ = group;
    if (sound_) audio::AudioEngine::Get().SetParams(sound_, SoundParams());
}

// The picture.

const VideoFrame& VideoPlayer::frame() const {
    // Static, so the returned reference stays valid without a decoder; its index of -1 makes
    // Texture return null.
    static const VideoFrame none;
    return decoder_ ? decoder_->frame() : none;
}

int VideoPlayer::width() const { return decoder_ ? decoder_->width() : 0; }
int VideoPlayer::height() const { return decoder_ ? decoder_->height() : 0; }

SDL_Texture* VideoPlayer::Texture(SDL_Renderer* renderer) {
    const VideoFrame& f = frame();
    if (!renderer || f.index < 0 || f.rgba.empty()) return nullptr;
    int w = 0, h = 0;
    if (texture_) SDL_QueryTexture(texture_, nullptr, nullptr, &w, &h);
    // A texture belongs to the renderer that made it and has a fixed size, so a change of either
    // needs a new one.
    if (!texture_ || renderer != textureRenderer_ || w != f.width || h != f.height) {
        ReleaseTexture();
        texture_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING, f.width, f.height);
        if (!texture_) {
            Log::Error(std::string("video: cannot make a texture: ") + SDL_GetError());
            return nullptr;
        }
        SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        textureRenderer_ = renderer;
        // No picture has index -1, so the new texture is filled below.
        textureIndex_ = -1;
    }
    if (textureIndex_ != f.index) {
        SDL_UpdateTexture(texture_, nullptr, f.rgba.data(), f.width * 4);
        textureIndex_ = f.index;
    }
    return texture_;
}

void VideoPlayer::ReleaseTexture() {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = nullptr;
    textureRenderer_ = nullptr;
    textureIndex_ = -1;
}

// Decoding, frame by frame.

std::string VideoPlayer::ResolvedPath() const {
    std::filesystem::path p(url_);
    // A relative path that exists from the working directory wins over the content directory.
    if (p.is_absolute() || std::filesystem::exists(p)) return url_;
    return (std::filesystem::path(Content::Directory()) / p).string();
}

bool VideoPlayer::Open() {
    if (url_.empty()) {
        Fail(gameObject().name() + ": the video player has no clip");
        return false;
    }
    decoder_ = std::make_unique<VideoDecoder>();
    std::string error;
    // Decoding to 0 makes the first picture available before Play, and reports a file without
    // usable pictures before prepareCompleted fires.
    if (!decoder_->Open(ResolvedPath(), error) || decoder_->DecodeTo(0, error) == VideoDecoder::Status::Error) {
        Fail(error);
        return false;
    }
    length_ = decoder_->length();
    if (decoder_->hasAudio()) {
        sound_ = audio::AudioEngine::Get().OpenStream(SoundParams());
        // The stream is held while it receives its first samples; Play releases it.
        audio::AudioEngine::Get().SetPaused(sound_, true);
        PushAudio();
    }
    return true;
}

// The state is settled before the events fire, so a listener sees Finished and may call Play.
// loopPointReached fires as well, so code waiting for the end of the clip also hears of an error.
void VideoPlayer::Fail(const std::string& message) {
    lastError_ = message;
    Log::Error(message);
    decoder_.reset();
    CloseSound();
    state_ = State::Finished;
    playWhenPrepared_ = false;
    errorReceived.Invoke(*this, message);
    loopPointReached.Invoke(*this);
}

void VideoPlayer::Advance(double seconds) {
    time_ += seconds;
    std::string error;
    auto status = decoder_->DecodeTo(time_, error);
    PushAudio();
    if (status == VideoDecoder::Status::Error) return Fail(error);
    // The last picture appears before the stated end: in a 10 s clip at 25 per second it comes at
    // 9.96, and the clock runs on to 10. Without a length, the last picture is the end.
    bool atEnd = status == VideoDecoder::Status::End && (length_ <= 0 || time_ >= length_ - 1e-6);
    // Pictures stamped far past the stated length (damaged timestamps) must not hold the video open.
    if (length_ > 0 && time_ >= length_ + 1.0) atEnd = true;
    if (!atEnd) return;
    if (loop_) {
        if (!decoder_->Rewind(error)) return Fail(error);
        // Drops samples still queued from the previous pass, so they do not play over the new
        // start.
        if (sound_) audio::AudioEngine::Get().ClearStream(sound_);
        // Must come before PushAudio, which takes sound by this clock.
        time_ = 0;
        if (decoder_->DecodeTo(0, error) == VideoDecoder::Status::Error) return Fail(error);
        PushAudio();
    } else {
        if (length_ > 0) time_ = length_;
        // The decoder is kept, so the last picture stays visible.
        state_ = State::Finished;
        if (sound_) audio::AudioEngine::Get().SetPaused(sound_, true);
    }
    loopPointReached.Invoke(*this);
}

void VideoPlayer::PushAudio() {
    if (!decoder_) return;
    // A little ahead of the picture: the device starts a block only after it was handed over.
    std::vector<float> samples = decoder_->TakeAudio(time_ + 0.05);
    // The samples were already taken above, so the decoder's buffer empties even without a stream.
    if (sound_ && !samples.empty())
        audio::AudioEngine::Get().PushStream(sound_, samples.data(), samples.size() / 2, decoder_->audioRate());
}

audio::VoiceParams VideoPlayer::SoundParams() const {
    audio::VoiceParams p;
    p.volume = volume_;
    p.group = output_ ? output_.get() : audio::AudioMixer::Default().FindGroup("Music");
    return p;
}

void VideoPlayer::CloseSound() {
    if (sound_) audio::AudioEngine::Get().Stop(sound_);
    sound_ = 0;
}

// Lifecycle.

void VideoPlayer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("url", url_);
    v.Field("playOnAwake", playOnAwake_);
    v.Field("isLooping", loop_);
    v.Field("playbackSpeed", speed_);
    v.Field("volume", volume_);
    v.Field("audioOutputGroup", output_);
}

void VideoPlayer::Start() {
    if (playOnAwake_ && !url_.empty() && state_ == State::Idle) Play();
}

void VideoPlayer::Update() {
    if (state_ == State::Preparing) {
        if (!Open()) return;
        state_ = State::Prepared;
        prepareCompleted.Invoke(*this);
        // The listeners have just run: one that called Pause or Stop has moved the state on, and
        // its choice stands.
        if (playWhenPrepared_ && state_ == State::Prepared) Play();
        playWhenPrepared_ = false;
        return;
    }
    // Runs on the unscaled frame time, multiplied by the player's own speed: 0.02 s at speed 2
    // moves the clock by 0.04 s.
    if (state_ == State::Playing) Advance(static_cast<double>(Time::UnscaledDeltaTime()) * speed_);
}

void VideoPlayer::OnDisable() { Stop(); }

void VideoPlayer::OnDestroy() {
    Stop();
    ReleaseTexture();
}

}  // namespace engine::video
