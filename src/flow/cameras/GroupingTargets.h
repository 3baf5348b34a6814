#pragma once
// Puts its object on the last listed target that still exists (on itself when none does), after
// each frame's movement. The weights are kept but take no part in the position.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"

namespace Game::Cameras {

class GroupingTargets : public engine::Behaviour {
public:
    struct Entry {
        engine::Ref<engine::Transform> Target;
        int Weight = 1;
        void Fields(engine::FieldVisitor& v);
    };

    // Drops entries whose target is gone, then appends one.
    void AddTarget(engine::Transform* target, int weight);
    // Removes the first entry with that target.
    void RemoveTarget(engine::Transform* target);
    const std::vector<Entry>& Targets() const { return _targets; }

    void Fields(engine::FieldVisitor& v) override;
    void LateUpdate() override;

private:
    std::vector<Entry> _targets;
};

}  // namespace Game::Cameras
