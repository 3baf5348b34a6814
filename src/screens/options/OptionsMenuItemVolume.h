#pragma once
// A volume entry of the desktop options: Left/Right change the volume by a tenth (and unmute),
// Accept toggles the mute; a muted entry shows a red icon and an empty gauge, the volume kept.

#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "screens/menu_widgets/OptionsMenuItem.h"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Image;
}
namespace Core::Audio {
class AudioMixerController;
}

namespace Game::UI {

class OptionsMenuItemVolume : public OptionsMenuItem, public engine::di::IInjectable {
public:
    enum class Volumes { Music = 0, Sfx = 1 };

    float Volume() const;
    void SetVolume(float value);
    bool Mute() const;
    void SetMute(bool value);

    void Select() override;
    void DeSelect() override;
    void Accept() override;
    void ValuePrevious() override { SetVolume(Volume() - 0.1f); }
    void ValueNext() override { SetVolume(Volume() + 0.1f); }

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void OnEnable() override { UpdateGauge(); }

private:
    void UpdateGauge();

    engine::Ref<engine::ui::Image> _iconImage;
    engine::Ref<engine::render::Sprite> _iconSelected;
    engine::Ref<engine::render::Sprite> _iconIdle;
    engine::Ref<engine::ui::Image> _volumeFill;
    engine::Ref<engine::render::Sprite> _volumeFillSelected;
    engine::Ref<engine::render::Sprite> _volumeFillIdle;
    Volumes _volumeToSet = Volumes::Music;
    engine::Ref<Core::Audio::AudioMixerController> _audioMixerController;
};

}  // namespace Game::UI
