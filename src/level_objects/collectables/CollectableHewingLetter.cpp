/*
 * Ties a letter's "letter" property to its clip, its pick-up and the level's letter count. Start
 * reads and checks the entry, sets _counts, and at once counts and removes a letter the game model
 * already lists as taken. After that, Collect handles the touch, while Update follows changes of
 * the property as long as the level editor is active. PopulateProperties stands apart: it fills
 * the property's choices from _letters.
 */
#include "level_objects/collectables/CollectableHewingLetter.h"

#include <algorithm>

#include "editor/MapEditorController.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "flow/properties/PrefabProperties.h"
#include "foundation/model/GameModel.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"
#include "foundation/sprite_animation/SpriteRendererAnimator.h"
#include "level_objects/collectables/PickupEffects.h"
#include "level_objects/hewing_letters/HewingLettersSystem.h"

namespace Game::Gameplay::Collectables {

using KeyValue = Common::PrefabPropertiesKeyValue;

WOODHEW_TYPE(CollectableHewingLetter, "Game.Gameplay.Collectables.CollectableHewingLetter") {}

void CollectableHewingLetter::LetterInfo::Fields(engine::FieldVisitor& v) {
    v.Field("LetterName", LetterName);
    v.Field("AnimationClip", AnimationClip);
}

void CollectableHewingLetter::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_prefabProperties", _prefabProperties);
    v.Field("_spriteRendererAnimator", _spriteRendererAnimator);
    v.Field("_letters", _letters);
    v.Field("_onCollectedEffectsPrefabs", _onCollectedEffectsPrefabs);
    v.Field("_collectedAudioSource", _collectedAudioSource);
    v.Field("_gameModel", _gameModel);
}

// A level built without "Main" (tools, tests) counts its letters nowhere.
void CollectableHewingLetter::InjectDependencies(engine::di::Injector& in) {
    // The pointer starts as null and the dependency is optional, so the code that counts a letter
    // checks for the system first.
    HewingLetters::HewingLettersSystem* letters = nullptr;
    in.Optional(letters);
    _hewingLettersSystem.Reset(letters);
}

int CollectableHewingLetter::LetterIndex() const {
    const auto* properties = _prefabProperties.get();
    // 0 is the fallback handed to the property bag, while -1 marks a missing bag and lies outside
    // the valid indices.
    return properties ? properties->GetIntegerValue(kLetterKey, 0) : -1;
}

// Refuses a missing entry or a wrong type before touching the clip. A false result does not remove
// the letter: it can still be picked up, but is not counted.
bool CollectableHewingLetter::ReadLetter() {
    const auto* properties = _prefabProperties.get();
    const KeyValue* entry = properties ? properties->GetEntry(kLetterKey) : nullptr;
    if (!entry) {
        engine::Log::Error("couldnt get key value: \"letters\"");
        return false;
    }
    if (entry->ValueType != KeyValue::ValueTypes::Option) {
        engine::Log::Error("incorrect value type");
        return false;
    }
    _lastLetterIndex = LetterIndex();
    // The clip is played before the range check, so a letter with a bad index still shows
    // something.
    PlayClipOf(_lastLetterIndex);
    if (_lastLetterIndex < 0 || _lastLetterIndex >= HewingLetters::HewingLettersSystem::kLettersCount) {
        const engine::Vec3 at = transform().position();
        engine::Log::Error(engine::Format("letter {0} of '{1}' at ({2}, {3}) is outside 0 to 5; it counts nothing",
                                          _lastLetterIndex, gameObject().name(), at.x, at.y));
        return false;
    }
    return true;
}

void CollectableHewingLetter::PlayClipOf(int index) {
    auto* animator = _spriteRendererAnimator.get();
    if (!animator || _letters.empty()) return;
    // Keeps the lookup inside the list: with six letters, index 7 shows clip 5 and -1 shows clip
    // 0. The empty list is ruled out above, since the upper bound would then be -1.
    const int clamped = std::clamp(index, 0, static_cast<int>(_letters.size()) - 1);
    if (auto* clip = _letters[static_cast<size_t>(clamped)].AnimationClip.get()) animator->SetAnimation(0, clip);
}

void CollectableHewingLetter::Start() {
    _counts = ReadLetter();
    // In the editor a letter stays visible and editable even if the model lists it as taken.
    if (MapEditor::MapEditorController::IsActive || !_counts) return;
    const auto* model = _gameModel.get();
    if (!model) return;
    const auto& taken = model->CollectedLettersIndices;
    if (std::find(taken.begin(), taken.end(), _lastLetterIndex) == taken.end()) return;
    // Taken before a respawn: it counts again and is gone.
    if (auto* letters = _hewingLettersSystem.get()) letters->Collect(_lastLetterIndex);
    // Stops Update and makes a later Collect do nothing, so the letter cannot be counted a second
    // time while its destruction is pending.
    _frameWork = false;
    _alreadyCollected = true;
    engine::Destroy(&gameObject());
}

void CollectableHewingLetter::Update() {
    if (!_frameWork || !MapEditor::MapEditorController::IsActive) return;
    const int index = LetterIndex();
    // Restarts the clip on a change of index only; setting it each frame would keep sending the
    // animation back to its start.
    if (index == _lastLetterIndex) return;
    _lastLetterIndex = index;
    PlayClipOf(index);
}

void CollectableHewingLetter::Collect(engine::Transform*) {
    if (_alreadyCollected) return;
    _alreadyCollected = true;
    _frameWork = false;
    if (auto* sound = _collectedAudioSource.get()) sound->Play();
    PickupEffects::HideRenderers(gameObject(), false);
    // _counts comes from Start, so a letter with a bad entry still plays its sound and effects but
    // adds nothing.
    if (auto* letters = _hewingLettersSystem.get(); letters && _counts) letters->Collect(LetterIndex());
    PickupEffects::Spawn(_onCollectedEffectsPrefabs, transform().position());
    PickupEffects::DestroyAfterSound(gameObject(), _collectedAudioSource.get());
}

void CollectableHewingLetter::PopulateProperties() {
    auto* properties = _prefabProperties.get();
    if (!properties) return;
    if (_letters.empty()) {
        engine::Log::Error(engine::Format("'{0}' has no letters to choose from", gameObject().name()));
        return;
    }
    std::vector<KeyValue::OptionInfo> options;
    std::vector<engine::Ref<engine::render::Sprite>> sprites;
    for (const auto& letter : _letters) {
        const auto* clip = letter.AnimationClip.get();
        engine::render::Sprite* first = clip && !clip->Frames.empty() ? clip->Frames.front().Sprite.get() : nullptr;
        // An option is added even when the clip has no first sprite, with an empty preview name,
        // so option positions stay equal to the indices into _letters.
        options.push_back({letter.LetterName, first ? first->name() : std::string()});
        if (first) sprites.emplace_back(first);
    }
    // An entry that already exists keeps its chosen value; just its options are replaced below, so
    // this can be run again after _letters changes.
    properties->AddValueIfDoesntExists(kLetterKey, "0", KeyValue::ValueTypes::Option);
    if (auto* entry = properties->GetEntry(kLetterKey)) entry->Options = std::move(options);
    properties->SetSprites(std::move(sprites));
}

}  // namespace Game::Gameplay::Collectables
