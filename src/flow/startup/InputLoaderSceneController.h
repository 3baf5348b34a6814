#pragma once
// Scene 0: goes on to the intro at once.

#include "engine/core/Behaviour.h"

namespace Game {

class InputLoaderSceneController : public engine::Behaviour {
public:
    void Start() override;
};

}  // namespace Game
