/*
 * Hands two references, which Fields shows to the visitor, to the container as existing instances,
 * so nothing is constructed here.
 */
#include "flow/installers/AudioInstaller.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "foundation/audio/AudioMixerController.h"
#include "foundation/audio/MusicController.h"

namespace Game::Installers {

WOODHEW_TYPE(AudioInstaller, "Game.Installers.AudioInstaller") {}

void AudioInstaller::Fields(engine::FieldVisitor& v) {
    MonoInstaller::Fields(v);
    v.Field("_audioMixerController", _audioMixerController);
    v.Field("_musicController", _musicController);
}

// Both references must be filled before this runs: the pointers are read once, here.
void AudioInstaller::InstallBindings(engine::di::Container& container) {
    container.Bind<Core::Audio::AudioMixerController>().FromInstance(_audioMixerController.get());
    container.Bind<Core::Audio::MusicController>().FromInstance(_musicController.get());
}

}  // namespace Game::Installers
