/*
 * Opens SDL_mixer on demand, first on a real device and then on SDL's dummy driver, and connects
 * its music hook to AudioEngine::Render. backend_ records which one opened and decides whether the
 * hook is set. EnsureOpen may be called repeatedly; Close undoes it and allows a new opening.
 */
#include "engine/audio/AudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>
#include <string>

#include "engine/audio/AudioEngine.h"
#include "engine/audio/AudioFormat.h"
#include "engine/core/Log.h"

namespace engine::audio {
namespace {

// SDL calls this on its audio thread with a length in bytes. One 16-bit stereo frame takes 4
// bytes, so 4096 bytes ask for 1024 frames.
void SDLCALL MixCallback(void*, Uint8* stream, int len) {
    AudioEngine::Get().Render(reinterpret_cast<Sample*>(stream), len / static_cast<int>(sizeof(Sample) * kChannels));
}

bool StartSubsystem() { return SDL_InitSubSystem(SDL_INIT_AUDIO) == 0; }

}  // namespace

bool AudioDevice::OpenMixer() {
    // No format changes allowed: SDL converts for the hardware, clips stay in our format.
    if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, kChannels, 1024, nullptr, 0) != 0) return false;
    Mix_Init(MIX_INIT_OGG);
    return true;
}

bool AudioDevice::EnsureOpen() {
    if (backend_ != Backend::None) return true;
    bool opened = false;
    if (!preferNull_ && StartSubsystem()) {
        subsystemStarted_ = true;
        opened = OpenMixer();
        if (!opened) {
            Log::Warning(std::string("audio: no sound device (") + SDL_GetError() + "), sound is off");
            SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystemStarted_ = false;
        }
    }
    if (opened) {
        const char* driver = SDL_GetCurrentAudioDriver();
        // SDL can pick the dummy driver without being told to here, for instance through its
        // environment variable; that counts as Null too.
        bool silent = driver && std::strcmp(driver, "dummy") == 0;
        backend_ = silent ? Backend::Null : Backend::Device;
    } else {
        // The override holds only while the subsystem starts. It is reset below so that an opening
        // after Close can look for a real device again.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "dummy", SDL_HINT_OVERRIDE);
        if (StartSubsystem()) {
            subsystemStarted_ = true;
            opened = OpenMixer();
        }
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
        if (!opened) {
            Log::Error(std::string("audio: the mixer could not be opened: ") + SDL_GetError());
            if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
            subsystemStarted_ = false;
            return false;
        }
        backend_ = Backend::Null;
    }
    // The null backend mixes nothing: its output would be thrown away.
    if (backend_ == Backend::Device && !suspended_) Mix_HookMusic(&MixCallback, nullptr);
    return true;
}

void AudioDevice::SetSuspended(bool suspended) {
    // Before the output is open only the flag changes; EnsureOpen reads it and then leaves the
    // hook off.
    if (suspended == suspended_) return;
    suspended_ = suspended;
    if (backend_ == Backend::Device) Mix_HookMusic(suspended ? nullptr : &MixCallback, nullptr);
}

void AudioDevice::Close() {
    if (backend_ == Backend::None) return;
    // Unhooked first, so that no callback asks for sound while the mixer is being closed.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    Mix_Quit();
    if (subsystemStarted_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    subsystemStarted_ = false;
    backend_ = Backend::None;
    // Suspension does not outlast the device, but the null preference does.
    suspended_ = false;
}

std::string_view AudioDevice::BackendName() {
    switch (backend_) {
        case Backend::Device: return "device";
        case Backend::Null: return "null";
        case Backend::None: break;
    }
    return "none";
}

}  // namespace engine::audio
