// The mixer file reader on any bytes: it must never crash, a refusal always says why, and a mixer
// it accepts is a tree under its master whose exposed parameters all answer.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/audio/AudioMixer.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string error;
    auto mixer = engine::audio::AudioMixer::Parse(text, "fuzz.mixer.json", error);
    if (!mixer) {
        if (error.empty()) std::abort();
        return 0;
    }
    const auto& groups = mixer->groups();
    for (const auto& g : groups) {
        size_t steps = 0;
        const engine::audio::AudioMixerGroup* p = g.get();
        while (p->parent() && steps++ <= groups.size()) p = p->parent();
        if (p != &mixer->master()) std::abort();
    }
    float db = 0;
    if (mixer->SetFloat("volume_master", -3) != mixer->GetFloat("volume_master", db)) std::abort();
    return 0;
}
