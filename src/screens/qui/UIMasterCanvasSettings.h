#pragma once
// Settings shared by the canvases of one master canvas: the click sound of buttons that have
// none of their own.

#include "engine/audio/AudioClip.h"
#include "engine/core/DataAsset.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"

namespace QUI {

class UIMasterCanvasSettings : public engine::DataAsset {
public:
    class Audio {
    public:
        engine::audio::AudioClip* DefaultButtonAudioClip() const { return _defaultButtonAudioClip.get(); }
        void SetDefaultButtonAudioClip(engine::audio::AudioClip* clip) { _defaultButtonAudioClip.Reset(clip); }

        void Fields(engine::FieldVisitor& v) { v.Field("_defaultButtonAudioClip", _defaultButtonAudioClip); }

    private:
        engine::Ref<engine::audio::AudioClip> _defaultButtonAudioClip;
    };

    Audio& AudioSettings() { return _audioSettings; }
    const Audio& AudioSettings() const { return _audioSettings; }

    void Fields(engine::FieldVisitor& v) override { v.Field("_audioSettings", _audioSettings); }

private:
    Audio _audioSettings;
};

}  // namespace QUI
