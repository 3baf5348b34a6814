#pragma once
// The settings screen's button that opens the consent switches again. Nothing of the start-up runs
// again: the waiting callback is cleared. New answers count from the next start of the game.

#include "engine/core/Behaviour.h"

namespace Brightloom::GDPR {

class GDPRButton : public engine::Behaviour {
public:
    void ShowGDPR();
};

}  // namespace Brightloom::GDPR
