/*
 * Computes the weighted centre of a group's targets and moves the group's object there; enabling
 * lists it for the camera system's update.
 */
#include "engine/vcam/CameraTargetGroup.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/vcam/CameraRegistry.h"

namespace engine::vcam {

WOODHEW_TYPE(CameraTargetGroup, "Engine.Cameras.CameraTargetGroup") {}

void CameraTargetGroup::Target::Fields(FieldVisitor& v) {
    v.Field("target", target);
    v.Field("weight", weight);
    v.Field("radius", radius);
}

void CameraTargetGroup::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("targets", targets);
}

void CameraTargetGroup::OnEnable() { EnabledList<CameraTargetGroup>::Add(this); }
void CameraTargetGroup::OnDisable() { EnabledList<CameraTargetGroup>::Remove(this); }

// Weights 1 at x = 0 and 3 at x = 8 give 24 / 4 = 6. On false, out is left untouched.
bool CameraTargetGroup::Centre(Vec3& out) const {
    Vec3 sum;
    float weights = 0;
    for (auto& t : targets) {
        Transform* tr = t.target.get();
        if (!tr || t.weight <= 0) continue;
        sum += tr->position() * t.weight;
        weights += t.weight;
    }
    if (weights <= 0) return false;
    out = sum / weights;
    return true;
}

void CameraTargetGroup::UpdatePosition() {
    Vec3 c;
    // Without a usable target the object stays where it was.
    if (Centre(c)) transform().SetPosition(c);
}

}  // namespace engine::vcam
