/*
 * Ties the output device and AudioEngine to the engine's start, frames, events and shutdown.
 * OnInit picks the backend and opens it, OnBeginFrame moves the voices' time on, and OnShutdown
 * takes everything down.
 */
#include "engine/audio/AudioSystem.h"

#include <SDL.h>

#include <algorithm>
#include <memory>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioEngine.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace engine::audio {

void AudioSystem::OnInit() {
    const auto& options = Engine::Get().Options();
    bool noAudio = std::find(options.extraArgs.begin(), options.extraArgs.end(), "--no-audio") != options.extraArgs.end();
    // The preference has to be set before EnsureOpen, which opens the output.
    AudioDevice::SetPreferNull(options.headless || noAudio);
    if (AudioDevice::EnsureOpen()) Log::Info(std::string("audio: ") + std::string(AudioDevice::BackendName()) + " backend");
}

void AudioSystem::OnEvent(const SDL_Event& event) {
    if (event.type == SDL_APP_WILLENTERBACKGROUND) AudioDevice::SetSuspended(true);
    if (event.type == SDL_APP_DIDENTERFOREGROUND) AudioDevice::SetSuspended(false);
}

void AudioSystem::OnBeginFrame() { AudioEngine::Get().Advance(Time::UnscaledDeltaTime()); }

void AudioSystem::OnShutdown() {
    // Voices share ownership of the clips' samples, so they let go before the clips are unloaded.
    AudioEngine::Get().Reset();
    AudioClip::UnloadAll();
    AudioDevice::Close();
}

void Install(Engine& engine) { engine.AddSystem(std::make_unique<AudioSystem>()); }

}  // namespace engine::audio
