/*
 * Lets a hero activate a checkpoint by touching its trigger or by interacting, with both paths
 * meeting in Reach. Reach writes the index to a shared value that started checkpoints holding it
 * watch, so they redraw their flags when it changes. Start subscribes and OnDestroy unsubscribes,
 * with following_ recording whether that is due. The touch path ignores a checkpoint whose index
 * isn't above the stored one.
 */
#include "flow/level_core/Checkpoint.h"

#include <climits>

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/save_system/SaveSystem.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "hero/woodhew/WoodhewCharacterController.h"

namespace Game::Gameplay::LevelCore {

using Characters::Woodhew::WoodhewCharacterController;

WOODHEW_TYPE(Checkpoint, "Game.Gameplay.LevelCore.Checkpoint") {}

int Checkpoint::CheckPointIndex() const {
    const Common::PrefabProperties* properties = _prefabProperties.get();
    return properties ? properties->GetIntegerValue("checkpoint_index", 0) : -1;
}

void Checkpoint::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_spriteRendererAnimator", _spriteRendererAnimator);
    v.Field("_checkPointAnimationClip", _checkPointAnimationClip);
    v.Field("_checkPointIndexValue", _checkPointIndexValue);
    v.Field("_audioSource", _audioSource);
}

// A level built without "Main" (tools, tests) has nothing to save.
void Checkpoint::InjectDependencies(engine::di::Injector& in) { in.Optional(_saveSystem); }

int Checkpoint::StoredIndex() const {
    // Without the shared value nothing counts as reached.
    return _checkPointIndexValue ? _checkPointIndexValue->Value() : INT_MIN;
}

void Checkpoint::Start() {
    // Drawn directly once, because an index stored before the subscription below raises no event
    // here.
    ShowLook();
    if (auto* stored = _checkPointIndexValue.get()) {
        stored->OnValueChanged.Subscribe(this, &Checkpoint::OnStoredIndexChanged);
        following_ = true;
    }
    // Interaction stays off until SetAllowInteraction turns it on; a permission given before Start
    // doesn't survive it.
    _allowInteraction = false;
}

void Checkpoint::OnDestroy() {
    if (following_)
        if (auto* stored = _checkPointIndexValue.get()) stored->OnValueChanged.Unsubscribe(this, &Checkpoint::OnStoredIndexChanged);
    following_ = false;
}

void Checkpoint::ShowLook() {
    auto* animator = _spriteRendererAnimator.get();
    auto* clip = _checkPointAnimationClip.get();
    if (!animator || !clip) return;
    // Equality counts as reached: with 2 stored, checkpoints 0 to 2 play the clip and 3 shows its
    // first frame.
    if (StoredIndex() < CheckPointIndex()) {
        if (auto* renderer = animator->SpriteRenderer(); renderer && !clip->Frames.empty())
            renderer->SetSprite(clip->Frames.front().Sprite.get());
    } else {
        animator->SetAnimation(0, clip);
    }
}

void Checkpoint::OnStoredIndexChanged(int) {
    // A running clip is cleared first, since ShowLook may set just a still frame, which the clip
    // could draw over.
    if (auto* animator = _spriteRendererAnimator.get()) animator->ClearAnimationsInEveryLayer();
    ShowLook();
}

void Checkpoint::OnTriggerEnter2D(engine::Collider2D& other) {
    engine::Rigidbody2D* body = other.attachedRigidbody();
    // The collider may sit on a child object, so the tag and transform are taken from the rigid
    // body's object when there is one.
    engine::GameObject& bodyObject = body ? body->gameObject() : other.gameObject();
    if (!bodyObject.CompareTag("Player") || StoredIndex() >= CheckPointIndex()) return;
    Reach(bodyObject.transform());
}

bool Checkpoint::Interact(engine::Transform* who) {
    if (!_allowInteraction || !who || !who->gameObject().GetComponent<WoodhewCharacterController>()) return false;
    // The permission is used up before Reach, so one grant gives one activation; a refused call
    // leaves it untouched.
    _allowInteraction = false;
    Reach(*who);
    return true;
}

void Checkpoint::Reach(engine::Transform& hero) {
    if (auto* controller = hero.gameObject().GetComponent<WoodhewCharacterController>()) controller->TakeASelfie();
    if (auto* animator = _spriteRendererAnimator.get(); animator && _checkPointAnimationClip)
        animator->SetAnimation(0, _checkPointAnimationClip.get());
    if (auto* sound = _audioSource.get()) sound->Play();
    // Storing the index redraws every checkpoint of the level by the new index.
    if (auto* stored = _checkPointIndexValue.get()) stored->SetValue(CheckPointIndex());
    // Comes last so that the new index is already stored when the save runs.
    if (_saveSystem) _saveSystem->Save();
}

}  // namespace Game::Gameplay::LevelCore
