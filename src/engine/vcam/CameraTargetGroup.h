#pragma once
// A group of weighted targets whose weighted centre a virtual camera can follow. Its own object
// moves to that centre each frame before the cameras update.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine::vcam {

class CameraTargetGroup : public Behaviour {
public:
    struct Target {
        Ref<Transform> target;
        float weight = 1;
        float radius = 0.1f;
        void Fields(FieldVisitor& v);
    };
    std::vector<Target> targets;

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    // The weighted centre of the live targets with weight > 0; false when there is none.
    bool Centre(Vec3& out) const;
    void UpdatePosition();
};

}  // namespace engine::vcam
