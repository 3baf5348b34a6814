#pragma once
// The rescue bubble that carries a dead player in two-player play. So far it only knows whose
// bubble it is; floating after the living hero and popping come with the death rules.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Characters {

class BubbleCharacter : public engine::Behaviour {
public:
    void SetPlayer(bool main) { _isMainPlayer = main; }
    bool IsMainPlayer() const { return _isMainPlayer; }

private:
    bool _isMainPlayer = false;
};

}  // namespace Game::Gameplay::Characters
