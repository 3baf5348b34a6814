#pragma once
// What the hero's chop and the thrown axe cut: a collider tagged "Tree" on an object that carries
// a cuttable tree. The trees themselves derive from it.

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Trees {

class CuttableTree : public engine::Behaviour {
public:
    bool AllowCut() const { return _allowCut; }
    void SetAllowCut(bool allow) { _allowCut = allow; }
    // One blow; who is the transform of what struck.
    virtual void Hit(engine::Transform* who) = 0;

protected:
    bool _allowCut = true;
};

}  // namespace Game::Gameplay::Trees
