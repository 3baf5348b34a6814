/*
 * Moves a platform and carries the bodies resting on its top edge along with it. Update runs in a
 * fixed order: it takes this frame's displacement, collects riders with upward rays, moves those
 * that must go first, moves the platform, then moves the rest. The passenger list is rebuilt each
 * frame, so nobody stays attached after leaving the top.
 */
#include "hero/level_contracts/MovingPlatformBase.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "hero/CharacterController2d.h"

namespace Game::Gameplay::Platforms {

WOODHEW_TYPE(MovingPlatformBase, "Game.Gameplay.Platforms.MovingPlatformBase") {}

void MovingPlatformBase::Fields(engine::FieldVisitor& v) {
    RaycastController::Fields(v);
    v.Field("_passengersMask", _passengersMask);
}

void MovingPlatformBase::Update() {
    const engine::Vec2 movement = GetMovement();
    GetPassengers(movement);
    MovePassengers(true);
    transform().SetPosition(transform().position() + engine::Vec3{movement.x, movement.y, 0});
    MovePassengers(false);
}

void MovingPlatformBase::GetPassengers(engine::Vec2 movement) {
    _passengers.clear();
    _taken.clear();
    // Without a box there are no ray origins: the list stays empty and the platform moves alone.
    if (!BoxCollider()) return;
    RecalculateRaycastsOrigins();
    // The rays reach as far as the top edge will rise, so a body the platform would run into this
    // frame is found as well.
    if (movement.y > FLT_MIN) TakeHits(std::fabs(movement.y) + SkinWidth(), movement, true, true);
    if (movement.x != 0 || movement.y < 0) TakeHits(SkinWidth() * 2, movement, false, false);
}

void MovingPlatformBase::TakeHits(float rayLength, engine::Vec2 movement, bool beforePlatform, bool rising) {
    const engine::QueryFilter filter{_passengersMask, false, &gameObject()};
    const int32_t intervals = VerticalRaycasts();
    for (int32_t i = 0; i < FanRays(intervals); ++i) {
        const engine::Vec2 origin = FanPoint(Origins().UpLeft, Origins().UpRight, i, intervals);
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, {0, 1}, rayLength, filter);
        if (!hit) continue;
        engine::Rigidbody2D* body = hit.rigidbody();
        // Using the body's transform makes several colliders of one body count as one rider.
        engine::Transform* rider = body ? &body->transform() : hit.transform();
        if (std::find(_taken.begin(), _taken.end(), rider) != _taken.end()) continue;
        _taken.push_back(rider);
        engine::Vec2 amount = movement;
        // The rider rises only by what remains after the gap closes: a rise of 0.2 with a gap of
        // 0.05 lifts it 0.15.
        if (rising) amount.y = movement.y - (hit.distance - SkinWidth());
        _passengers.push_back({engine::Ref<engine::Transform>(rider), amount, beforePlatform});
    }
}

void MovingPlatformBase::MovePassengers(bool beforeMovePlatform) {
    const float dt = engine::Time::DeltaTime();
    for (const Passenger& passenger : _passengers) {
        if (passenger.MoveBeforePlatform != beforeMovePlatform) continue;
        engine::Transform* rider = passenger.Transform.get();
        auto* motor = rider ? rider->gameObject().GetComponent<CharacterController2d>() : nullptr;
        if (!motor || motor->IgnoreOneWayCollidersTimer > 0) continue;
        // Riders that move after the platform are pressed onto it to keep their ground contact.
        const engine::Vec2 amount = beforeMovePlatform ? passenger.MoveAmount : passenger.MoveAmount + engine::Vec2{0, -dt};
        motor->Move(amount);
        // Set whatever the move found, so code that reads the flag treats the rider as standing.
        motor->State.Below = true;
    }
}

}  // namespace Game::Gameplay::Platforms
