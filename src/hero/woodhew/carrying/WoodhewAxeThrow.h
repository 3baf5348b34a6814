#pragma once
// The axe throw. The throw itself is not there yet (it never throws); the axe is in the hand while
// the hero's axe object is inactive, or when the hero has none.

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace Game::Gameplay::Characters::Woodhew {

class WoodhewAxeThrow : public engine::Behaviour {
public:
    // The axe is in the hand (also what allows gliding).
    bool CanThrow() const;
    bool Throw();

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Ref<engine::GameObject> _axeThrowable;
};

}  // namespace Game::Gameplay::Characters::Woodhew
