/*
 * Turns both kinds of physics contact into one check in Touch, which calls Collect on tagged
 * objects.
 */
#include "hero/woodhew/actions/WoodhewCollector.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "flow/startup/GameEngineConstants.h"
#include "hero/level_contracts/ICollectable.h"

namespace Game::Gameplay::Characters::Woodhew {

WOODHEW_TYPE(WoodhewCollector, "Game.Gameplay.Characters.Woodhew.WoodhewCollector") {}

void WoodhewCollector::OnTriggerEnter2D(engine::Collider2D& other) { Touch(other.gameObject()); }

void WoodhewCollector::OnCollisionEnter2D(const engine::Collision2D& collision) {
    // A collision may carry no game object; such a contact is ignored.
    if (auto* other = collision.gameObject) Touch(*other);
}

void WoodhewCollector::Touch(engine::GameObject& other) {
    // The tag decides first: an untagged object is passed over silently even if it has a
    // collectable component, while a tagged one without the component is logged as an error.
    if (!other.CompareTag(GameEngineConstants::CollectableTag)) return;
    auto* collectable = other.GetComponent<Collectables::ICollectable>();
    if (!collectable) {
        engine::Log::Error("Object has Collectable tag but no component that implements from ICollectable");
        return;
    }
    collectable->Collect(&transform());
}

}  // namespace Game::Gameplay::Characters::Woodhew
