/*
 * Sizes the particles and the trigger box from the same width and height, so what is seen and what
 * is felt change together. Start reads the size and calls SetupComponents once. After that Update
 * works only while the map editor is active: it compares the properties with the cached size and
 * repeats the setup when they differ.
 */
#include "level_objects/platforms/WindZone.h"

#include <algorithm>

#include "editor/MapEditorController.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/DebugDraw.h"
#include "engine/render/ParticleSystem.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"

namespace Game::Gameplay::Common {

WOODHEW_TYPE(WindZone, "Game.Gameplay.Common.WindZone") {}

namespace {
// The warm-up runs in small steps, so particles start spread over the height; a very tall zone is
// warmed up for at most this long.
constexpr float kPrewarmStep = 0.05f;
// At 0.05 a step this caps the warm-up at about 600 steps.
constexpr float kMaxPrewarm = 30;
}  // namespace

void WindZone::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_particleSystem", _particleSystem);
    v.Field("_boxCollider", _boxCollider);
    v.Field("_prefabProperties", _prefabProperties);
}

void WindZone::PopulateProperties() {
    PrefabProperties* properties = _prefabProperties.get();
    if (!properties) return;
    properties->AddValueIfDoesntExists("width", "1.0", PrefabPropertiesKeyValue::ValueTypes::Float);
    properties->AddValueIfDoesntExists("height", "2.0", PrefabPropertiesKeyValue::ValueTypes::Float);
}

void WindZone::Start() {
    const PropertyReader read(_prefabProperties.get(), gameObject());
    _width = read.Float("width", 1);
    _height = read.Float("height", 2);
    LowestY = transform().position().y;
    HighestY = LowestY + _height;
    SetupComponents();
}

void WindZone::SetupComponents() {
    if (engine::render::ParticleSystem* particles = _particleSystem.get()) {
        particles->shapeScale.x = _width / 2;
        // Lifetime grows with the height, so particles in a taller zone have longer to climb:
        // height 4 gives 4.
        particles->SetStartLifetime(_height);
        // Removes particles made for an earlier size before the warm-up refills the zone; for
        // height 2 that takes about 40 steps.
        particles->Clear();
        particles->Play();
        for (float t = 0, end = std::min(_height, kMaxPrewarm); t < end; t += kPrewarmStep) particles->Simulate(kPrewarmStep);
    }
    if (engine::BoxCollider2D* box = _boxCollider.get()) {
        box->SetSize({_width, _height});
        // Keeps the bottom edge half a unit below the object's origin whatever the height: height
        // 2 puts the centre at 0.5 and the box from -0.5 to 1.5, height 4 puts it at 1.5 and the
        // box from -0.5 to 3.5.
        box->SetOffset({0, _height / 2 - 0.5f});
    }
}

void WindZone::Update() {
    if (!MapEditor::MapEditorController::IsActive) return;
    const PrefabProperties* properties = _prefabProperties.get();
    // Setup clears and re-simulates the particles, so it must run on a change and not on every
    // frame.
    if (properties && (properties->GetFloatValue("width", 1) != _width || properties->GetFloatValue("height", 2) != _height)) {
        const PropertyReader read(properties, gameObject());
        _width = read.Float("width", 1);
        _height = read.Float("height", 2);
        SetupComponents();
    }
    if (MapEditor::MapEditorController::DrawGizmos)
        if (engine::BoxCollider2D* box = _boxCollider.get()) {
            const engine::Vec3 p = transform().position();
            engine::render::DebugDraw::WireBox({p.x + box->offset().x, p.y + box->offset().y, p.z},
                                               {box->size().x, box->size().y, 0});
        }
}

}  // namespace Game::Gameplay::Common
