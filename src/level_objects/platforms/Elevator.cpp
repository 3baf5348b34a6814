/*
 * Runs a lift as a small state machine and stretches a cable sprite to match its height. Start
 * fixes the two stops from the anchor and the offset. A player's entry starts a short countdown,
 * after which GetMovement chooses a direction, returns one step per call until the stop is
 * reached, and counts down again. Once set off, the lift does not return to waiting for a player
 * until Start runs again. Both countdowns share one timer and one state, and differ only in the
 * duration loaded.
 */
#include "level_objects/platforms/Elevator.h"

#include <algorithm>
#include <cmath>

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(Elevator, "Game.Gameplay.Common.Elevator") {
    // Registered by name so that the event wiring of a player trigger can find it.
    type.Method("HandlePlayerEnter", &Elevator::HandlePlayerEnter);
}
WOODHEW_ENUM(Elevator::States, "Game.Gameplay.Common.Elevator+States",
             {{"WaitingForPlayer", 0}, {"GoingUp", 1}, {"GoingDown", 2}, {"Waiting", 3}});

void Elevator::Fields(engine::FieldVisitor& v) {
    MovingPlatformBase::Fields(v);
    v.Field("_rootTransform", _rootTransform);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_wheel", _wheel);
    v.Field("_lineSpriteRenderer", _lineSpriteRenderer);
    v.Field("_lineStartPosition", _lineStartPosition);
    v.Field("_speed", _speed);
    v.Field("_waitDuration", _waitDuration);
    v.Field("_initialActivationDuration", _initialActivationDuration);
}

// A new lift gets an offset of 5, while ReadLineKeys falls back to 0 when the key is absent, which
// puts both stops at the same height.
void Elevator::PopulateProperties() {
    PrefabProperties* properties = _prefabProperties.get();
    if (!properties) return;
    properties->AddValueIfDoesntExists("offset_y", "5", PrefabPropertiesKeyValue::ValueTypes::Float);
    properties->AddValueIfDoesntExists("line_additional_height", "0", PrefabPropertiesKeyValue::ValueTypes::Float);
    properties->AddValueIfDoesntExists("start_from_up", "false", PrefabPropertiesKeyValue::ValueTypes::Boolean);
}

void Elevator::ReadLineKeys() {
    const PropertyReader read(_prefabProperties.get(), gameObject());
    _offsetY = read.Float("offset_y", 0);
    _lineAdditionalHeight = read.Float("line_additional_height", 0);
}

void Elevator::Start() {
    _state = States::WaitingForPlayer;
    ReadLineKeys();
    const engine::Transform* root = _rootTransform.get();
    const engine::Vec3 anchor = root ? root->position() : transform().position();
    _positionBottom = {anchor.x, anchor.y};
    _positionTop = _positionBottom + engine::Vec2{0, _offsetY};
    // Starting at the top needs no state of its own: when the first countdown ends, the distance
    // from the anchor sends the lift down.
    const bool up = PropertyReader(_prefabProperties.get(), gameObject()).Boolean("start_from_up", false);
    const engine::Vec2 at = up ? _positionTop : _positionBottom;
    transform().SetPosition({at.x, at.y, 0});
    UpdateLine();
}

void Elevator::Update() {
    MovingPlatformBase::Update();
    // Drawn after the base update so that the cable is measured from where the lift stands at that
    // point of the frame.
    UpdateLine();
}

void Elevator::HandlePlayerEnter(engine::Transform*) {
    // Entries during a ride or a rest are ignored, so stepping on again neither restarts the
    // countdown nor changes the direction.
    if (_state != States::WaitingForPlayer) return;
    _state = States::Waiting;
    _timer = _initialActivationDuration;
}

engine::Vec2 Elevator::GetMovement() {
    if (MapEditor::MapEditorController::IsActive) {
        ReadLineKeys();  // the stops stay until the next start
        const engine::Vec3 p = transform().position();
        const engine::Vec3 top{p.x, p.y + _offsetY, p.z};
        engine::render::DebugDraw::Line(p, top);
        engine::render::DebugDraw::Sphere(top, 0.1f);
    }
    const float dt = engine::Time::DeltaTime();
    const float y = transform().position().y;
    switch (_state) {
        case States::WaitingForPlayer: return {0, 0};
        case States::Waiting:
            _timer -= dt;
            if (_timer <= 0) {
                const engine::Transform* root = _rootTransform.get();
                const float anchorY = root ? root->position().y : _positionBottom.y;
                // The direction comes from the position, not from the last trip. Within 0.25 of
                // the anchor the lift goes up, otherwise down: at 5 above the anchor it goes down.
                _state = std::fabs(y - anchorY) <= 0.25f ? States::GoingUp : States::GoingDown;
            }
            return {0, 0};
        case States::GoingUp:
        case States::GoingDown: {
            const float target = _state == States::GoingUp ? _positionTop.y : _positionBottom.y;
            const float left = target - y;
            // The small tolerance absorbs float error, so the lift does not hunt around its stop.
            if (std::fabs(left) <= 0.01f) {
                _state = States::Waiting;
                _timer = _waitDuration;
                return {0, 0};
            }
            // Capping the step at the remaining distance prevents overshoot: speed 5 over 0.02 s
            // allows 0.1, but with 0.04 left the step is 0.04.
            const float step = std::min(_speed * dt, std::fabs(left));
            return {0, left > 0 ? step : -step};
        }
    }
    return {0, 0};
}

void Elevator::UpdateLine() {
    engine::render::SpriteRenderer* line = _lineSpriteRenderer.get();
    const engine::Transform* start = _lineStartPosition.get();
    if (!line || !start) return;
    const engine::Transform* root = _rootTransform.get();
    const float anchorY = root ? root->position().y : _positionBottom.y;
    // The cable shortens as the lift rises. With offset 5 and additional height 1, a lift 2 above
    // the anchor leaves 4, and the sprite is centred 2 above the line's start so that its lower
    // end stays there.
    const float h = _offsetY + _lineAdditionalHeight - std::fabs(anchorY - transform().position().y);
    const engine::Vec3 s = start->position();
    line->transform().SetPosition({s.x, s.y + h / 2, s.z});
    line->SetSize({1, h});
}

}  // namespace Game::Gameplay::Common
