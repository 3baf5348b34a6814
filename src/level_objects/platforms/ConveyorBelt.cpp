/*
 * Builds a belt from one-unit sprite tiles, finds the bodies resting on its top edge and pushes
 * them along while cycling the tile sprites. Start sizes the belt and reads its motion. Each
 * Update then gathers passengers afresh, moves those with a character motor and advances the
 * animation, so no rider is remembered from one frame to the next. In the map editor the width,
 * speed and direction are also followed live. The list of tile renderers ties building to
 * animation: a rebuild replaces it, and Animate writes the current frame to whatever it holds.
 */
#include "level_objects/platforms/ConveyorBelt.h"

#include <algorithm>
#include <cmath>

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"
#include "hero/CharacterController2d.h"
#include "level_objects/platforms/BuiltTiles.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(ConveyorBelt, "Game.Gameplay.Common.ConveyorBelt") {}
WOODHEW_TYPE(ConveyorBeltEffector, "Game.Gameplay.Common.ConveyorBeltEffector") {}

namespace {
// A ray step far below a tile would mean thousands of rays a frame.
constexpr int32_t kMaxRayIntervals = 4096;
}  // namespace

void ConveyorBelt::Fields(engine::FieldVisitor& v) {
    RaycastController::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_beltLoopFrames", _beltLoopFrames);
    v.Field("_beltEndingLeft", _beltEndingLeft);
    v.Field("_beltEndingRight", _beltEndingRight);
    v.Field("_endingWidth", _endingWidth);
    v.Field("_rayStep", _rayStep);
    v.Field("_passengersMask", _passengersMask);
}

// These starting values differ from the fallbacks used when reading: a new belt gets width 1 and
// speed 1, while a belt with no such keys is read as width 0 and speed 0.
void ConveyorBelt::PopulateProperties() {
    PrefabProperties* properties = _prefabProperties.get();
    if (!properties) return;
    properties->AddValueIfDoesntExists("width", "1", PrefabPropertiesKeyValue::ValueTypes::Integer);
    properties->AddValueIfDoesntExists("speed", "1", PrefabPropertiesKeyValue::ValueTypes::Float);
    properties->AddValueIfDoesntExists("move_right", "true", PrefabPropertiesKeyValue::ValueTypes::Boolean);
}

void ConveyorBelt::Start() {
    SetupBeltSize();
    ReadMotion();
}

void ConveyorBelt::ReadMotion() {
    const PropertyReader read(_prefabProperties.get(), gameObject());
    _speed = read.Float("speed", 0);
    _moveRight = read.Boolean("move_right", false);
}

// Tiles are centred on the object: width 3 gives half 1.5, tiles at -1, 0 and 1, and endings of
// width 1 centred at -2 and 2. It can run again at any time, since it removes the tiles of the
// previous build first.
void ConveyorBelt::SetupBeltSize() {
    const int32_t w = std::max(0, PropertyReader(_prefabProperties.get(), gameObject()).Integer("width", 0, kMaxWidth));
    _beltWidth = w;
    const float half = static_cast<float>(w) / 2;
    // A width of 0 leaves the collider without shapes, with the engine's warning.
    if (engine::BoxCollider2D* box = BoxCollider()) box->SetSize({static_cast<float>(w), box->size().y});
    // Only the tiles recorded by the last build are destroyed, so the two endings and other
    // children survive. The list is cleared right after, because the old objects must not be
    // animated along with the new ones.
    for (auto& renderer : _beltLoopSpriteRenderers)
        if (renderer) engine::Destroy(&renderer->gameObject());
    _beltLoopSpriteRenderers.clear();
    engine::render::Sprite* first = _beltLoopFrames.empty() ? nullptr : _beltLoopFrames[0].get();
    for (int32_t i = 0; i < w; ++i) {
        engine::GameObject& tile = LevelMovement::CreateTile(transform(), "Belt", {static_cast<float>(i) - half + 0.5f, 0, 0}, first);
        _beltLoopSpriteRenderers.emplace_back(tile.GetComponent<engine::render::SpriteRenderer>());
    }
    if (engine::Transform* left = _beltEndingLeft.get()) left->SetLocalPosition({-half - _endingWidth / 2, 0, 0});
    if (engine::Transform* right = _beltEndingRight.get()) right->SetLocalPosition({half + _endingWidth / 2, 0, 0});
}

void ConveyorBelt::Update() {
    if (MapEditor::MapEditorController::IsActive) {
        const PrefabProperties* properties = _prefabProperties.get();
        // A rebuild destroys and recreates the tiles, so it happens only when the width differs
        // from the built one. Speed and direction are cheap to read and are refreshed every editor
        // frame.
        if (properties && properties->GetIntegerValue("width", 0) != _beltWidth) SetupBeltSize();
        ReadMotion();
    }
    GetPassengers();
    const float dt = engine::Time::DeltaTime();
    // Speed 2 to the right over a 0.02 s frame gives a step of 0.04 across and 0.002 down; the
    // small downward part presses the rider onto the belt.
    const engine::Vec2 step{(_moveRight ? _speed : -_speed) * dt, -0.1f * dt};
    for (const auto& passenger : _passengers) {
        engine::Transform* rider = passenger.get();
        // Passengers may be any body the mask lets through, but only those with a character motor
        // are carried.
        auto* motor = rider ? rider->gameObject().GetComponent<CharacterController2d>() : nullptr;
        if (!motor) continue;
        motor->Move(step);
        // Set after Move so that the rider counts as grounded whatever the move itself left in its
        // state.
        motor->State.Below = true;
    }
    Animate();
}

void ConveyorBelt::GetPassengers() {
    _passengers.clear();
    if (!BoxCollider()) return;
    // The origins must be refreshed before they are read below, or the rays would start from an
    // outdated top edge.
    RecalculateRaycastsOrigins();
    const engine::Vec2 from = Origins().UpLeft, to = Origins().UpRight;
    // A belt of width 0 has a top edge of no length: one ray, from its left corner.
    const float steps = _rayStep > 0 ? std::fabs(to.x - from.x) / _rayStep : 0;
    // The cap is applied while the value is still a float, so a tiny ray step cannot overflow the
    // integer conversion. An edge 2 long with a step of 0.5 gives 4 intervals.
    const int32_t intervals = static_cast<int32_t>(std::min(steps, static_cast<float>(kMaxRayIntervals)));
    const engine::QueryFilter filter{_passengersMask, false, &gameObject()};
    for (int32_t i = 0; i < FanRays(intervals); ++i) {
        const engine::RaycastHit2D hit = engine::Physics2D::Raycast(FanPoint(from, to, i, intervals), {0, 1}, SkinWidth() * 2, filter);
        // A hit at fraction 0 means the ray began inside the collider, so that body overlaps the
        // belt's edge rather than resting above it.
        if (!hit || hit.fraction == 0) continue;
        engine::Rigidbody2D* body = hit.rigidbody();
        engine::Transform* rider = body ? &body->transform() : hit.transform();
        // A wide rider is hit by several rays, and one body may own several colliders. Listing its
        // transform once keeps it from being moved several times in a frame.
        if (!rider || std::any_of(_passengers.begin(), _passengers.end(), [rider](const auto& p) { return p.get() == rider; }))
            continue;
        _passengers.emplace_back(rider);
    }
}

// The timer counts down to the next sprite change and is refilled with 0.06 / speed, so speed 2
// changes the frame every 0.03 s. Returning early at speed 0 also avoids dividing by zero.
void ConveyorBelt::Animate() {
    if (_speed == 0 || _beltLoopFrames.empty()) return;
    _frameTimer -= engine::Time::DeltaTime();
    if (_frameTimer > 0) return;
    const int32_t count = static_cast<int32_t>(_beltLoopFrames.size());
    // Adding count before the second modulo keeps the index in range when running left: from frame
    // 0 of 4, -1 becomes 3.
    _frameIndex = ((_frameIndex + (_moveRight ? 1 : -1)) % count + count) % count;
    for (auto& renderer : _beltLoopSpriteRenderers)
        if (renderer) renderer->SetSprite(_beltLoopFrames[static_cast<size_t>(_frameIndex)].get());
    _frameTimer = 0.06f / _speed;
}

}  // namespace Game::Gameplay::Common
