/*
 * Turns four number keys of a property bag into a box and hands it to a collider or a debug
 * outline. Read returns a plain value that keeps no link to the bag, so a caller must read again
 * to see an edited key. Declare writes the same keys that Read looks up.
 */
#include "level_objects/damage/ConfigurableBox.h"

#include "engine/physics/BoxCollider2D.h"
#include "engine/render/DebugDraw.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"

namespace Game::Gameplay::Obstacles {

namespace {
constexpr engine::Color kGizmo{1, 0.3f, 0.4f, 0.4f};
}

ConfigurableBox ConfigurableBox::Read(const Common::PrefabProperties* properties, const engine::GameObject& owner) {
    const Common::PropertyReader keys(properties, owner);
    ConfigurableBox box;
    box.size = {keys.Float("size_x", 1), keys.Float("size_y", 1)};
    box.offset = {keys.Float("offset_x", 0), keys.Float("offset_y", 0)};
    return box;
}

void ConfigurableBox::ApplyTo(engine::BoxCollider2D* collider) const {
    if (!collider) return;
    collider->SetSize(size);
    collider->SetOffset(offset);
}

void ConfigurableBox::Declare(Common::PrefabProperties* properties) {
    if (!properties) return;
    using Type = Common::PrefabPropertiesKeyValue::ValueTypes;
    // The defaults are text here and numbers in Read; change both together, or a declared template
    // and a bare object get different boxes.
    properties->AddValueIfDoesntExists("size_x", "1", Type::Float);
    properties->AddValueIfDoesntExists("size_y", "1", Type::Float);
    properties->AddValueIfDoesntExists("offset_x", "0", Type::Float);
    properties->AddValueIfDoesntExists("offset_y", "0", Type::Float);
}

void ConfigurableBox::DrawGizmo(engine::Vec3 position) const {
    // An object at (3, 2) with offset (1, 0) gets its outline centred on (4, 2).
    engine::render::DebugDraw::WireBox(position + engine::Vec3{offset.x, offset.y, 0}, {size.x, size.y, 0}, kGizmo);
}

}  // namespace Game::Gameplay::Obstacles
