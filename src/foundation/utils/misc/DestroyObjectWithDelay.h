#pragma once
// Destroys its own object `_delay` seconds (game time) after it is enabled.

#include "engine/core/Behaviour.h"

namespace QTools::Modules::Misc {

class DestroyObjectWithDelay : public engine::Behaviour {
public:
    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

private:
    float _delay = 0;
};

}  // namespace QTools::Modules::Misc
