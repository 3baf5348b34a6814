/*
 * Works out, call by call, how far a platform moves between two ends and how long it rests at
 * each. Start reads the keys into the members; GetMovement then returns the displacement for the
 * current frame, zero while resting, otherwise a step toward the end chosen by _moveToMax.
 * Activate and a player's touch both set _activated, which releases a platform that must be
 * activated first. In the map editor GetMovement also reads the keys again, so edits show without
 * a restart.
 */
#include "level_objects/platforms/MovingPlatformAB.h"

#include <cmath>

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/Collision2D.h"
#include "engine/render/DebugDraw.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"
#include "flow/startup/GameEngineConstants.h"

namespace Game::Gameplay::Platforms {

WOODHEW_TYPE(MovingPlatformAB, "Game.Gameplay.Platforms.MovingPlatformAB") {
    type.Method("Activate", &MovingPlatformAB::Activate);
}
WOODHEW_ENUM(MovingPlatformAB::StartFrom, "Game.Gameplay.Platforms.MovingPlatformAB+StartFrom",
             {{"MinOffset", 0}, {"TransformPosition", 1}});

using KeyValue = Common::PrefabPropertiesKeyValue;

void MovingPlatformAB::Fields(engine::FieldVisitor& v) {
    MovingPlatformBase::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_parentTransform", _parentTransform);
}

void MovingPlatformAB::PopulateProperties() {
    Common::PrefabProperties* properties = _prefabProperties.get();
    if (!properties) return;
    properties->AddValueIfDoesntExists("start_from", "0", KeyValue::ValueTypes::Option);
    // ReadKeys casts the option's index straight to StartFrom, so this order has to match the
    // enum's numbers.
    if (KeyValue* entry = properties->GetEntry("start_from"))
        entry->Options = std::vector<KeyValue::OptionInfo>{{"MinOffset", ""}, {"TransformPosition", ""}};
    for (const char* key : {"offset_min_x", "offset_min_y", "offset_max_x", "offset_max_y"})
        properties->AddValueIfDoesntExists(key, "0", KeyValue::ValueTypes::Float);
    properties->AddValueIfDoesntExists("must_be_activated", "false", KeyValue::ValueTypes::Boolean);
    properties->AddValueIfDoesntExists("activate_on_player_enter", "false", KeyValue::ValueTypes::Boolean);
    properties->AddValueIfDoesntExists("speed", "2", KeyValue::ValueTypes::Float);
    properties->AddValueIfDoesntExists("wait_duration", "1", KeyValue::ValueTypes::Float);
}

void MovingPlatformAB::Awake() { _waiting = false; }

void MovingPlatformAB::Start() { ReadKeys(true); }

// Start asks for all the keys; the repeated editor read passes false and leaves
// _activateOnPlayerEnter as it was.
void MovingPlatformAB::ReadKeys(bool withActivation) {
    const Common::PropertyReader read(_prefabProperties.get(), gameObject());
    _startFrom = static_cast<StartFrom>(read.Option("start_from", 0, 2));
    _offsetMinX = read.Float("offset_min_x", 0);
    _offsetMinY = read.Float("offset_min_y", 0);
    _offsetMaxX = read.Float("offset_max_x", 0);
    _offsetMaxY = read.Float("offset_max_y", 0);
    _mustBeActivated = read.Boolean("must_be_activated", false);
    _waitDuration = read.Float("wait_duration", 1);
    _speed = read.Float("speed", 1);
    if (withActivation) _activateOnPlayerEnter = read.Boolean("activate_on_player_enter", false);
}

engine::Vec3 MovingPlatformAB::Anchor() const {
    const engine::Transform* anchor = _parentTransform.get();
    return anchor ? anchor->position() : transform().position();
}

engine::Vec2 MovingPlatformAB::GetMovement() {
    const engine::Vec3 a = Anchor();
    const engine::Vec2 anchor{a.x, a.y};
    const engine::Vec2 min = anchor + engine::Vec2{_offsetMinX, _offsetMinY};
    const engine::Vec2 max = anchor + engine::Vec2{_offsetMaxX, _offsetMaxY};
    if (MapEditor::MapEditorController::IsActive) {
        // The ends above were worked out from the earlier values, so a changed offset moves the
        // path and its drawing from the next call.
        ReadKeys(false);
        if (MapEditor::MapEditorController::DrawGizmos) {
            engine::render::DebugDraw::Line({min.x, min.y, a.z}, {max.x, max.y, a.z});
            engine::render::DebugDraw::Sphere({min.x, min.y, a.z}, 0.05f);
            engine::render::DebugDraw::Sphere({max.x, max.y, a.z}, 0.05f);
        }
    }
    // A held platform is put on its resting place anew at each call. Only here does start_from
    // matter, as travel itself runs between min and max.
    if (_mustBeActivated && !_activated) {
        const engine::Vec2 rest = _startFrom == StartFrom::MinOffset ? min : anchor;
        transform().SetPosition({rest.x, rest.y, a.z});
        return {0, 0};
    }
    const float dt = engine::Time::DeltaTime();
    // The call that ends the wait still returns zero: with 0.5 seconds left and a frame of 0.5 the
    // timer reaches 0, and travel resumes on the next call. Even a wait of 0 costs one call at
    // rest.
    if (_waiting) {
        _waitTimer -= dt;
        if (_waitTimer <= 0) _waiting = false;
        return {0, 0};
    }
    const engine::Vec3 p = transform().position();
    const engine::Vec2 target = _moveToMax ? max : min;
    const engine::Vec2 d = target - engine::Vec2{p.x, p.y};
    const float distance = std::sqrt(d.x * d.x + d.y * d.y);
    const engine::Vec2 velocity = distance > 0.00001f ? d * (_speed / distance) : engine::Vec2{0, 0};
    // The window is 0.1 units, compared as squares. Velocity was taken before _moveToMax flips, so
    // this call still steps toward the end just reached: at speed 2 and a frame of 0.02, a
    // platform 0.08 away moves 0.04 more and then rests.
    if (distance * distance <= 0.01f) {
        _waiting = true;
        _waitTimer = _waitDuration;
        _moveToMax = !_moveToMax;
    }
    engine::Vec2 step = velocity * dt;
    // A step past the end would skip the arrival window and swing about it for ever: stop there.
    if (step.x * step.x + step.y * step.y > distance * distance) step = d;
    return step;
}

void MovingPlatformAB::OnCollisionEnter2D(const engine::Collision2D& collision) {
    if (_activateOnPlayerEnter && collision.transform &&
        collision.transform->gameObject().CompareTag(Game::GameEngineConstants::PlayerTag))
        _activated = true;
}

}  // namespace Game::Gameplay::Platforms
