#pragma once
// Where the game hears from: sound falls off with the distance to the first enabled listener.
// The mix itself is not positional (the game's sources are two-dimensional).

#include "engine/core/Behaviour.h"

namespace engine::audio {

class AudioListener : public Behaviour {
public:
    // The first enabled listener on an active object, or null.
    static AudioListener* Main();
};

}  // namespace engine::audio
