/*
 * Resizes a ladder's collider and sprite to match its "height" property. Update first compares the
 * raw text with the text of the previous read, and parses it and touches the components only after
 * a change.
 */
#include "level_objects/platforms/DynamicLadderSize.h"

#include <optional>
#include <utility>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "flow/properties/PrefabProperties.h"
#include "flow/properties/PropertyReader.h"

namespace Game::Gameplay::LevelMovement {

WOODHEW_TYPE(DynamicLadderSize, "Game.Gameplay.LevelMovement.DynamicLadderSize") {}

void DynamicLadderSize::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_collider", _collider);
    v.Field("_spriteRenderer", _spriteRenderer);
}

void DynamicLadderSize::Update() {
    const Common::PrefabProperties* properties = _prefabProperties.get();
    const Common::PrefabPropertiesKeyValue* entry = properties ? properties->GetEntry("height") : nullptr;
    std::optional<std::string> text;
    if (entry) text = entry->Value.value_or("");
    // _read marks the first pass. Without it a missing key would equal the initially empty
    // _lastText, and the default height would never be applied.
    if (_read && text == _lastText) return;
    _read = true;
    _lastText = std::move(text);
    const float h = Common::PropertyReader(properties, gameObject()).Float("height", kDefaultHeight);
    if (h == _lastHeight) return;
    if (engine::BoxCollider2D* box = _collider.get()) {
        // The offset keeps the bottom at -0.5 whatever the height: 16 puts the centre at 7.5,
        // covering -0.5 to 15.5. The sprite below follows the same rule through its position.
        box->SetSize({box->size().x, h});
        box->SetOffset({box->offset().x, h / 2 - 0.5f});
    }
    if (engine::render::SpriteRenderer* sprite = _spriteRenderer.get()) {
        sprite->SetSize({sprite->size().x, h});
        const engine::Vec3 p = sprite->transform().localPosition();
        sprite->transform().SetLocalPosition({p.x, h / 2 - 0.5f, p.z});
    }
    _lastHeight = h;
}

}  // namespace Game::Gameplay::LevelMovement
