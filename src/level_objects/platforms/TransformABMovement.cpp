/*
 * Computes a local position from the running time each frame instead of stepping from the last
 * one, so no error builds up. Start must run first: it records the centre that the offsets are
 * added to and reads the settings. With gizmos on, Update also rereads the offsets and draws the
 * path, and the next unfrozen frame moves along the reread values.
 */
#include "level_objects/platforms/TransformABMovement.h"

#include <algorithm>
#include <cmath>

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/DebugDraw.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"
#include "foundation/world_events/WorldSimulation.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(TransformABMovement, "Game.Gameplay.Common.TransformABMovement") {}

void TransformABMovement::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
}

void TransformABMovement::PopulateProperties() {
    PrefabProperties* properties = _prefabProperties.get();
    if (!properties) return;
    // With all four offsets at 0 both ends fall on the starting point, so the object stays put
    // until they are edited.
    for (const char* key : {"offset_min_x", "offset_min_y", "offset_max_x", "offset_max_y"})
        properties->AddValueIfDoesntExists(key, "0", PrefabPropertiesKeyValue::ValueTypes::Float);
    properties->AddValueIfDoesntExists("time_multiplier", "1", PrefabPropertiesKeyValue::ValueTypes::Float);
    properties->AddValueIfDoesntExists("time_offset", "0", PrefabPropertiesKeyValue::ValueTypes::Float);
}

// Shared by Start and the gizmo branch of Update; speed and time offset are read in Start alone.
void TransformABMovement::ReadOffsets() {
    const PropertyReader read(_prefabProperties.get(), gameObject());
    _offsetMinX = read.Float("offset_min_x", 0);
    _offsetMinY = read.Float("offset_min_y", 0);
    _offsetMaxX = read.Float("offset_max_x", 0);
    _offsetMaxY = read.Float("offset_max_y", 0);
}

void TransformABMovement::Start() {
    _initialPosition = transform().localPosition();
    ReadOffsets();
    const PropertyReader read(_prefabProperties.get(), gameObject());
    _speed = read.Float("time_multiplier", 1);
    _timeOffset = read.Float("time_offset", 0);
}

void TransformABMovement::Update() {
    if (!WorldEvents::WorldSimulation::Freeze) {
        // Radians: at speed 1 a full swing there and back takes about 6.28 s, at speed 2 half
        // that. The time offset shifts the phase and is not scaled by the speed.
        const double phase = engine::Time::TimeSinceStart() * _speed + _timeOffset;
        // Maps the sine from -1..1 to 0..1. With x offsets -2 and 4, phase 0 gives 0.5 and so x +
        // 1, the middle of the path and not the starting point.
        const float s = std::clamp(static_cast<float>((std::sin(phase) + 1) / 2), 0.0f, 1.0f);
        transform().SetLocalPosition({_initialPosition.x + _offsetMinX + (_offsetMaxX - _offsetMinX) * s,
                                      _initialPosition.y + _offsetMinY + (_offsetMaxY - _offsetMinY) * s, _initialPosition.z});
    }
    if (!MapEditor::MapEditorController::DrawGizmos) return;
    ReadOffsets();
    engine::Vec3 base = _initialPosition;
    // The stored position is local, while the lines are drawn in world space.
    if (const engine::Transform* parent = transform().parent()) base += parent->position();
    const engine::Vec3 a{base.x + _offsetMinX, base.y + _offsetMinY, base.z};
    const engine::Vec3 b{base.x + _offsetMaxX, base.y + _offsetMaxY, base.z};
    engine::render::DebugDraw::Line(a, b);
    engine::render::DebugDraw::Sphere(a, 0.05f);
    engine::render::DebugDraw::Sphere(b, 0.05f);
}

}  // namespace Game::Gameplay::Common
