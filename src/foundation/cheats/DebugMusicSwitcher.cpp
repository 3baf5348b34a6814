/*
 * Polls two bracket keys and plays clips from a list on its own source, keeping the position in
 * _current.
 */
#include "foundation/cheats/DebugMusicSwitcher.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"

WOODHEW_TYPE(DebugMusicSwitcher, "DebugMusicSwitcher") {}

void DebugMusicSwitcher::Fields(engine::FieldVisitor& v) {
    v.Field("_audioClips", _audioClips);
    v.Field("_audioSource", _audioSource);
    v.Field("_current", _current);
}

void DebugMusicSwitcher::Update() {
    using engine::input::Input;
    if (Input::GetKeyDown(SDL_SCANCODE_LEFTBRACKET)) PlayAndStep(-1);
    if (Input::GetKeyDown(SDL_SCANCODE_RIGHTBRACKET)) PlayAndStep(1);
}

void DebugMusicSwitcher::PlayAndStep(int step) {
    int count = static_cast<int>(_audioClips.size());
    // This also catches an empty list, so the modulo below never divides by zero.
    if (_current < 0 || _current >= count) {
        engine::Log::Error("DebugMusicSwitcher on '" + gameObject().name() + "': no clip " + std::to_string(_current) +
                           " among " + std::to_string(count));
        return;
    }
    if (_audioSource) {
        _audioSource->SetClip(_audioClips[static_cast<size_t>(_current)].get());
        _audioSource->Play();
    }
    // Adding count keeps the sum from going negative: with 5 clips, stepping back from 0 gives (0
    // - 1 + 5) % 5 = 4. As playing comes first, "]" at 2 plays 2, and a following "[" plays 3.
    _current = (_current + step + count) % count;
}
