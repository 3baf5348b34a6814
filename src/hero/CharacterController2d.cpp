/*
 * Moves a box by casting rays rather than by simulation. Move refreshes the ray origins, clears
 * the contact flags, lets the horizontal and then the vertical pass shorten the displacement, and
 * translates the object by what is left. State therefore describes the latest enabled Move until
 * the next one or an outside write. The object and side queries refresh the same origins but leave
 * State alone, so they can be asked between moves.
 */
#include "hero/CharacterController2d.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace Game::Gameplay {

WOODHEW_TYPE(CharacterController2d, "Game.Gameplay.CharacterController2d") {}

namespace {

using engine::Vec2;

// With ground 0110 and one-way 0100 the result is 0010. A layer found only in the second mask is
// added, not ignored: 0010 and 0100 give 0110. Masks meant to remove layers must therefore lie
// inside the first one.
engine::LayerMask Combine(engine::LayerMask a, engine::LayerMask b) { return {a.value ^ b.value}; }

// The object of the body the collider belongs to, else the collider's own.
engine::GameObject* OwnerOf(const engine::RaycastHit2D& hit) {
    if (engine::Rigidbody2D* body = hit.rigidbody()) return &body->gameObject();
    return &hit.collider->gameObject();
}

void AppendSide(std::string& out, const char* label, bool flag, const engine::Ref<engine::GameObject>& last) {
    out += label;
    out += flag ? "True" : "False";
    // The name is written only while the flag is set, because the last collider outlives the move
    // that found it and would otherwise report an old contact.
    if (flag && last) {
        out += ' ';
        out += last->name();
    }
}

}  // namespace

// --- collision state ---

void CharacterController2d::CollisionState::Reset() { Right = Left = Above = Below = false; }

std::string CharacterController2d::CollisionState::ToString() const {
    std::string out = "[CollisionState] \n";
    AppendSide(out, "r: ", Right, LastColliderRight);
    out += ", \n";
    AppendSide(out, "l: ", Left, LastColliderLeft);
    out += ", \n";
    AppendSide(out, "a: ", Above, LastColliderAbove);
    out += ", \n";
    AppendSide(out, "b: ", Below, LastColliderBelow);
    return out;
}

// --- designer data and frame step ---

void CharacterController2d::Fields(engine::FieldVisitor& v) {
    RaycastController::Fields(v);
    v.Field("_defaultRaycastMask", _defaultRaycastMask);
    v.Field("_groundLayerMask", _groundLayerMask);
    v.Field("_oneWayCollidersLayerMask", _oneWayCollidersLayerMask);
    v.Field("_goDownLayersIgnore", _goDownLayersIgnore);
    v.Field("_goUpLayersIgnore", _goUpLayersIgnore);
}

void CharacterController2d::OptIntoTouchContacts() {
    // Does nothing while no box is set, which is why both Awake and Start call it.
    if (auto* box = BoxCollider()) box->SetTouchContacts(true);
}

void CharacterController2d::Awake() { OptIntoTouchContacts(); }
void CharacterController2d::Start() { OptIntoTouchContacts(); }

// Runs on below zero, which reads the same as expired. A subclass that overrides this without
// calling it must count the timer down itself if it uses drop-through.
void CharacterController2d::Update() { IgnoreOneWayCollidersTimer -= engine::Time::DeltaTime(); }

// --- movement ---

Vec2 CharacterController2d::Move(Vec2 deltaMovement) {
    // Returns before the reset, so a disabled motor keeps the contacts of its last enabled move.
    if (!enabled()) return {0, 0};
    RecalculateRaycastsOrigins();
    State.Reset();
    if (DetectCollisions) {
        // The horizontal pass must come first, because the vertical one casts from the already
        // shortened x. An axis with no movement casts no rays and its flags stay false, so a move
        // with y = 0 never reports ground.
        if (deltaMovement.x != 0) HorizontalCollisions(deltaMovement);
        if (deltaMovement.y != 0) VerticalCollisions(deltaMovement);
    }
    // A zero move leaves the transform untouched, so the physics world has nothing to resync.
    if (deltaMovement.x != 0 || deltaMovement.y != 0) {
        engine::Transform& t = transform();
        t.SetPosition(t.position() + t.TransformDirection({deltaMovement.x, deltaMovement.y, 0}));
    }
    return deltaMovement;
}

void CharacterController2d::HorizontalCollisions(Vec2& deltaMovement) {
    const bool right = deltaMovement.x > 0;
    const Vec2 direction{right ? 1.0f : -1.0f, 0};
    const Vec2 start = right ? Origins().DownRight : Origins().DownLeft;
    const Vec2 end = right ? Origins().UpRight : Origins().UpLeft;
    // Triggers count as walls here; one-way layers drop out of the ground mask.
    const engine::QueryFilter filter{Combine(_groundLayerMask, _oneWayCollidersLayerMask), true, &gameObject()};
    // The origins lie one skin width inside the box, so that distance is added here and taken off
    // each hit. Moving 0.3 with a skin of 0.015 casts 0.315, and a hit at 0.115 leaves a move of
    // 0.1.
    float length = std::abs(deltaMovement.x) + SkinWidth();
    const int32_t rays = FanRays(HorizontalRaycasts());
    for (int32_t i = 0; i < rays; ++i) {
        const engine::RaycastHit2D hit =
            engine::Physics2D::Raycast(FanPoint(start, end, i, HorizontalRaycasts()), direction, length, filter);
        if (!hit) continue;
        // A hit nearer than the skin width turns the sign round and backs the box out: moving
        // right with a hit at 0.005 and a skin of 0.015 gives -0.01.
        deltaMovement.x = direction.x * (hit.distance - SkinWidth());
        length = hit.distance;  // later rays only find nearer obstacles
        if (right) {
            State.LastColliderRight = &hit.collider->gameObject();
            State.Right = true;
        } else {
            State.LastColliderLeft = &hit.collider->gameObject();
            State.Left = true;
        }
    }
}

// Works like the horizontal pass, but the mask depends on the direction. Since each hit shortens
// the ray, the last hit found is the nearest one and decides both the distance and the recorded
// collider.
void CharacterController2d::VerticalCollisions(Vec2& deltaMovement) {
    const bool up = deltaMovement.y > 0;
    const Vec2 direction{0, up ? 1.0f : -1.0f};
    // The rays start where the box will be after its sideways move.
    const Vec2 shift{deltaMovement.x, 0};
    const Vec2 start = (up ? Origins().UpLeft : Origins().DownLeft) + shift;
    const Vec2 end = (up ? Origins().UpRight : Origins().DownRight) + shift;
    engine::LayerMask mask;
    if (up) {
        // Going up, the one-way layers leave the ground mask first, then the layers to ignore. An
        // ignored layer missing from the mask at that point would be added.
        mask = Combine(Combine(_groundLayerMask, _oneWayCollidersLayerMask), _goUpLayersIgnore);
    } else {
        // One-way floors stay solid for a fall unless the drop-through timer is above 0.
        mask = IgnoreOneWayCollidersTimer > 0 ? Combine(_groundLayerMask, _oneWayCollidersLayerMask) : _groundLayerMask;
        mask = Combine(mask, _goDownLayersIgnore);
    }
    // Triggers are looked past, so one in front of the floor cannot hide it.
    const engine::QueryFilter filter{mask, false, &gameObject()};
    // Cleared with and-not rather than Combine, because the one-way layers may already be gone
    // from `mask` and an exclusive or would put them back.
    const engine::QueryFilter pastOneWay{{mask.value & ~_oneWayCollidersLayerMask.value}, false, &gameObject()};
    float length = std::abs(deltaMovement.y) + SkinWidth();
    const int32_t rays = FanRays(VerticalRaycasts());
    for (int32_t i = 0; i < rays; ++i) {
        const Vec2 origin = FanPoint(start, end, i, VerticalRaycasts());
        engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, direction, length, filter);
        // A one-way floor that a falling ray starts inside is being passed through, not stood on:
        // a drop that has not cleared a thick floor when its time runs out goes on through it.
        if (!up && hit && hit.distance <= 0 && _oneWayCollidersLayerMask.Contains(hit.collider->gameObject().layer()))
            hit = engine::Physics2D::Raycast(origin, direction, length, pastOneWay);
        if (!hit) continue;
        // Falling by 0.4 with a skin of 0.015 casts 0.415. A hit at 0.215 leaves -0.2, which puts
        // the bottom edge of the box exactly on the surface.
        deltaMovement.y = direction.y * (hit.distance - SkinWidth());
        length = hit.distance;
        if (up) {
            State.LastColliderAbove = &hit.collider->gameObject();
            State.Above = true;
        } else {
            State.LastColliderBelow = &hit.collider->gameObject();
            State.Below = true;
        }
    }
}

// --- queries ---

engine::GameObject* CharacterController2d::GetObjectUnderFoot(float distance) {
    RecalculateRaycastsOrigins();
    const engine::QueryFilter filter{_defaultRaycastMask, false, &gameObject()};
    // One skin width reaches the edge of the box and the second looks just beyond it. With a skin
    // of 0.015 and no extra distance, the ray is 0.03 long and probes 0.015 below the feet.
    const float length = 2 * SkinWidth() + distance;
    const int32_t rays = FanRays(VerticalRaycasts());
    for (int32_t i = 0; i < rays; ++i) {
        const Vec2 origin = FanPoint(Origins().DownLeft, Origins().DownRight, i, VerticalRaycasts());
        // The leftmost ray that hits decides, even if a later ray would meet something nearer.
        if (const engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, {0, -1}, length, filter))
            return OwnerOf(hit);
    }
    return nullptr;
}

engine::RaycastHit2D CharacterController2d::FirstHitOnSide(bool right) {
    RecalculateRaycastsOrigins();
    const engine::QueryFilter filter{_defaultRaycastMask, false, &gameObject()};
    const Vec2 start = right ? Origins().DownRight : Origins().DownLeft;
    const Vec2 end = right ? Origins().UpRight : Origins().UpLeft;
    const Vec2 direction{right ? 1.0f : -1.0f, 0};
    const int32_t rays = FanRays(HorizontalRaycasts());
    for (int32_t i = 0; i < rays; ++i) {
        const Vec2 origin = FanPoint(start, end, i, HorizontalRaycasts());
        if (engine::RaycastHit2D hit = engine::Physics2D::Raycast(origin, direction, 2 * SkinWidth(), filter))
            return hit;
    }
    return {};
}

engine::GameObject* CharacterController2d::GetObjectOnSide(bool right) {
    const engine::RaycastHit2D hit = FirstHitOnSide(right);
    return hit ? OwnerOf(hit) : nullptr;
}

bool CharacterController2d::TryGetObjectOnSide(float direction, ObjectInfo& info) {
    // A direction of 0 tests the left side.
    if (const engine::RaycastHit2D hit = FirstHitOnSide(direction > 0)) {
        // The distance counts from the inset origin, so a wall touching the box reads about one
        // skin width, not 0.
        info = {&hit.collider->gameObject(), hit.distance, direction};
        return true;
    }
    // Cleared on a miss, so the caller never keeps an object from an earlier query.
    info = {};
    return false;
}

}  // namespace Game::Gameplay
