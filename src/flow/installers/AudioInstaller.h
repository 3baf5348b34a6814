#pragma once
// Binds the mixer volumes and the music player of "Main".

#include "engine/core/Ref.h"
#include "engine/di/MonoInstaller.h"

namespace Core::Audio {
class AudioMixerController;
class MusicController;
}

namespace Game::Installers {

class AudioInstaller : public engine::di::MonoInstaller {
public:
    void InstallBindings(engine::di::Container& container) override;
    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<Core::Audio::AudioMixerController> _audioMixerController;
    engine::Ref<Core::Audio::MusicController> _musicController;
};

}  // namespace Game::Installers
