/*
 * Counts player contacts and leaves the body to physics while there are some; with none, each
 * fixed step moves it part of the way back to the position stored in Awake.
 */
#include "level_objects/platforms/SlowlyFallingPlatform.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "flow/startup/GameEngineConstants.h"

namespace Game::Gameplay::Platforms {

WOODHEW_TYPE(SlowlyFallingPlatform, "Game.Gameplay.Platforms.SlowlyFallingPlatform") {}

namespace {
bool IsPlayer(const engine::Collision2D& c) {
    return c.transform && c.transform->gameObject().CompareTag(Game::GameEngineConstants::PlayerTag);
}
}  // namespace

void SlowlyFallingPlatform::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_rigidbody", _rigidbody);
}

void SlowlyFallingPlatform::Awake() { _startingPosition = transform().position(); }

void SlowlyFallingPlatform::FixedUpdate() {
    engine::Rigidbody2D* body = _rigidbody.get();
    if (!body || _enters > 0) return;
    const engine::Vec2 at = body->position();
    const engine::Vec2 home{_startingPosition.x, _startingPosition.y};
    // A share of the remaining gap: a 0.02 s step gives 0.01, so 2 units away it moves 0.02, and
    // slows as it nears home.
    const float fraction = std::clamp(engine::Time::FixedDeltaTime() * 0.5f, 0.0f, 1.0f);
    // Drops the speed gained in the fall, which would otherwise work against the move home.
    body->SetVelocity({0, 0});
    body->MovePosition(at + (home - at) * fraction);
}

void SlowlyFallingPlatform::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (IsPlayer(collision)) ++_enters;
}

void SlowlyFallingPlatform::OnCollisionExit2D(const engine::Collision2D& collision) {
    // Held at zero, since a negative count would cancel out the next landing.
    if (IsPlayer(collision)) _enters = std::max(0, _enters - 1);
}

}  // namespace Game::Gameplay::Platforms
