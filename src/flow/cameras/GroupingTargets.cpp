/*
 * Keeps a list of weak targets and places its own object on one of them in LateUpdate. Dead
 * entries may sit in the list between calls to AddTarget, so the position pass tests each one.
 */
#include "flow/cameras/GroupingTargets.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"

namespace Game::Cameras {

WOODHEW_TYPE(GroupingTargets, "Game.Cameras.GroupingTargets") {}

void GroupingTargets::Entry::Fields(engine::FieldVisitor& v) {
    v.Field("Target", Target);
    v.Field("Weight", Weight);
}

void GroupingTargets::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_targets", _targets);
}

void GroupingTargets::AddTarget(engine::Transform* target, int weight) {
    std::erase_if(_targets, [](const Entry& e) { return !e.Target; });
    _targets.push_back({engine::Ref<engine::Transform>(target), weight});
}

void GroupingTargets::RemoveTarget(engine::Transform* target) {
    auto it = std::find_if(_targets.begin(), _targets.end(), [&](const Entry& e) { return e.Target.get() == target; });
    if (it != _targets.end()) _targets.erase(it);
}

void GroupingTargets::LateUpdate() {
    if (_targets.empty()) return;
    // Starting from the object's own position leaves it in place when no target is alive.
    engine::Vec3 at = transform().position();
    // Each live target overwrites the one before: with A, B and a destroyed C, the object ends on
    // B.
    for (const Entry& e : _targets)
        if (e.Target) at = e.Target->position();
    transform().SetPosition(at);
}

}  // namespace Game::Cameras
