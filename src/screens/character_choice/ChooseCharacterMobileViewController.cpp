/*
 * Runs the choice as a chain: Initialize resets the screen and shows the mode panel, a mode choice
 * opens the character panel, and OnCharacterClick starts the tweens that end in the chosen
 * callback. With one player the click comes from a hero's button; with two, ChooseMultiPlayer
 * makes it itself, so nobody taps a hero. _done is shared by all of this: the first click sets it,
 * which stops the flashing and blocks further clicks until Initialize clears it.
 */
#include "screens/character_choice/ChooseCharacterMobileViewController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "engine/render/MaterialAsset.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "foundation/audio/SfxAudioSourcesPool.h"
#include "screens/character_choice/SetCharacterButtonController.h"

namespace Game::UI::ViewControllers {

// The mode and back actions are registered by name here, while the two hero buttons get their
// listeners in Awake.
WOODHEW_TYPE(ChooseCharacterMobileViewController, "Game.UI.ViewControllers.ChooseCharacterMobileViewController") {
    type.Method("ChooseSinglePlayer", &ChooseCharacterMobileViewController::ChooseSinglePlayer);
    type.Method("ChooseMultiPlayer", &ChooseCharacterMobileViewController::ChooseMultiPlayer);
    type.Method("HeroSelectBack", &ChooseCharacterMobileViewController::HeroSelectBack);
    type.Method("ModeSelectBack", &ChooseCharacterMobileViewController::ModeSelectBack);
}

void ChooseCharacterMobileViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_woodhew", _woodhew);
    v.Field("_bear", _bear);
    v.Field("_woodhewRoot", _woodhewRoot);
    v.Field("_bearRoot", _bearRoot);
    v.Field("_charactersFlashMaterial", _charactersFlashMaterial);
    v.Field("ChooseMode", ChooseMode);
    v.Field("MultiplayerRequirement", MultiplayerRequirement);
    v.Field("MainElements", MainElements);
    v.Field("CharacterButtons", CharacterButtons);
    v.Field("_moveSfx", _moveSfx);
    v.Field("_selectSfx", _selectSfx);
    v.Field("_backButton", _backButton);
    v.Field("_ModeBackButton", _ModeBackButton);
}

namespace {

// Looked up once for the whole process.
int FlashProperty() {
    static const int id = engine::render::Material::PropertyToID("_T");
    return id;
}

}  // namespace

void ChooseCharacterMobileViewController::PlaySfx(engine::audio::AudioClip* clip) {
    if (clip) Core::Audio::SfxAudioSourcesPool::Instance()->Play(clip);
}

void ChooseCharacterMobileViewController::Awake() {
    if (auto* b = _woodhew.get()) b->onClick.AddListener(this, [this] { OnCharacterClick(Character::Woodhew, false); });
    if (auto* b = _bear.get()) b->onClick.AddListener(this, [this] { OnCharacterClick(Character::Bear, false); });
}

void ChooseCharacterMobileViewController::Update() {
    // Once a hero is chosen this must stop writing the value, or it would overwrite the fade to 0
    // that OnCharacterClick starts.
    if (_done || !_charactersFlashMaterial) return;
    // Unscaled time keeps the pictures flashing when the time scale is 0. One flash lasts about
    // 0.9 s.
    const float wave = static_cast<float>(std::sin(engine::Time::UnscaledTime() * 7));
    // The sine becomes 0..1 and then 0..0.3, so the flash peaks at 0.3 and passes 0.15 halfway.
    _charactersFlashMaterial->material().SetFloat(FlashProperty(), std::clamp((wave + 1) * 0.5f, 0.0f, 1.0f) * 0.3f);
}

void ChooseCharacterMobileViewController::Initialize(std::function<void(Character)> chosenCallback,
                                                     std::function<void()> backCallback) {
    _chosenCallback = std::move(chosenCallback);
    _backCallback = std::move(backCallback);
    _done = false;
    // Undoes what an earlier choice did to the pictures: the chosen one was slid to x 0 and the
    // other shrunk to nothing. Running tweens are killed first, as they would move the pictures
    // again after the reset. Only x is set; y stays as laid out.
    for (auto [root, x] : {std::pair{_woodhewRoot.get(), -76.0f}, std::pair{_bearRoot.get(), 76.0f}}) {
        if (!root) continue;
        engine::tween::Kill(root);
        root->SetAnchoredPosition({x, root->anchoredPosition().y});
        root->SetLocalScale({1, 1, 1});
    }
    _selectedCharacter = Character::Woodhew;
    ShowModePanel();
}

void ChooseCharacterMobileViewController::ShowModePanel() {
    _state = State::ChooseMode;
    if (ChooseMode) ChooseMode->SetActive(true);
    if (MainElements) MainElements->SetActive(false);
    if (MultiplayerRequirement) MultiplayerRequirement->SetActive(false);
}

void ChooseCharacterMobileViewController::ChooseSinglePlayer() {
    _state = State::ChosenSinglePlayer;
    const auto& players = engine::input::Input::GetPlayers();
    // Writes the flag for every player, so a second one left playing by an earlier two-player
    // choice is switched off.
    for (size_t i = 0; i < players.size(); ++i) players[i]->SetPlaying(i == 0);
    if (CharacterButtons) CharacterButtons->Multiplayer = false;
    if (ChooseMode) ChooseMode->SetActive(false);
    if (MultiplayerRequirement) MultiplayerRequirement->SetActive(false);
    if (MainElements) MainElements->SetActive(true);
}

void ChooseCharacterMobileViewController::ChooseMultiPlayer() {
    const auto& players = engine::input::Input::GetPlayers();
    // Counts players that have a pad, not pads: one player holding two counts once and does not
    // meet the requirement.
    const auto withPad = std::count_if(players.begin(), players.end(), [](auto* p) { return p->joystickCount() > 0; });
    if (players.size() != 2 || withPad != 2) {
        // A refusal leaves _state as it was and keeps the mode panel up beside the notice, so one
        // player can still be chosen.
        if (ChooseMode) ChooseMode->SetActive(true);
        if (MainElements) MainElements->SetActive(false);
        if (MultiplayerRequirement) MultiplayerRequirement->SetActive(true);
        return;
    }
    _state = State::ChosenMultiPlayer;
    if (CharacterButtons) CharacterButtons->Multiplayer = true;
    if (ChooseMode) ChooseMode->SetActive(false);
    if (MainElements) MainElements->SetActive(true);
    if (MultiplayerRequirement) MultiplayerRequirement->SetActive(false);
    for (auto* player : players) player->SetPlaying(true);
    // Comes after both players are marked as playing. Woodhew is passed as the selected hero, and
    // both pictures get the pop.
    OnCharacterClick(Character::Woodhew, true);
}

void ChooseCharacterMobileViewController::HeroSelectBack() {
    _state = State::ChooseMode;
    if (MainElements) MainElements->SetActive(false);
    if (ChooseMode) ChooseMode->SetActive(true);
}

void ChooseCharacterMobileViewController::ModeSelectBack() {
    // Taken out of the member before the call, so a second press does nothing, and a callback that
    // calls Initialize again does not have its new back action wiped afterwards.
    auto back = std::move(_backCallback);
    _backCallback = nullptr;
    if (back) back();
}

void ChooseCharacterMobileViewController::OnCharacterClick(Character character, bool twoPlayers) {
    if (_done) return;
    _selectedCharacter = character;
    PlaySfx(_selectSfx.get());
    _done = true;
    if (auto* flash = _charactersFlashMaterial.get()) {
        // Ends any tween still running on the material, so that two do not write the same value.
        engine::tween::Kill(flash);
        engine::render::TweenMaterialFloat(*flash, "_T", 0, 0.2f);
    }

    engine::ui::RectTransform* chosen = character == Character::Woodhew ? _woodhewRoot.get() : _bearRoot.get();
    engine::ui::RectTransform* other = character == Character::Woodhew ? _bearRoot.get() : _woodhewRoot.get();
    if (!twoPlayers) {
        // Pop to 1.1 and back, with the slide to the centre starting 0.1 s after the peak: 0.15 +
        // 0.1 + 0.3 = 0.55 s, then the 0.5 s wait, so the callback comes about 1.05 s after the
        // tap.
        if (chosen)
            engine::tween::Scale(*chosen, 1.1f, 0.15f).OnComplete([this, chosen = engine::Ref(chosen), character] {
                // The picture may be gone by the time the tween ends, so the captured reference is
                // tested before use.
                if (!chosen) return;
                engine::tween::Scale(*chosen, 1.0f, 0.15f);
                engine::ui::TweenAnchorPosX(*chosen, 0, 0.3f)
                    .SetDelay(0.1f)
                    .SetEase(engine::tween::Ease::InOutQuad)
                    .OnComplete([this, character] { RunChosenAfterWait(character); });
            });
        // Starts at 0.2 s and is over at 0.5 s, just before the chosen picture reaches the centre.
        if (other) engine::tween::Scale(*other, 0.0f, 0.3f).SetDelay(0.2f);
        return;
    }
    for (auto* root : {chosen, other}) {
        if (!root) continue;
        // Both pictures pop, but only the chosen one's tween leads on to the callback, so it is
        // called once and not twice. It comes after 0.2 + 0.15 + 0.15 + 0.5 = 1 s.
        const bool isChosen = root == chosen;
        engine::tween::Scale(*root, 1.1f, 0.15f).SetDelay(0.2f).OnComplete([this, root = engine::Ref(root), isChosen, character] {
            if (!root) return;
            auto back = engine::tween::Scale(*root, 1.0f, 0.15f);
            if (isChosen) back.OnComplete([this, character] { RunChosenAfterWait(character); });
        });
    }
}

void ChooseCharacterMobileViewController::RunChosenAfterWait(Character character) {
    // Game time: the wait follows the time scale. _done keeps the action from running twice.
    engine::tween::DelayedCall(0.5f, [this, character] {
        if (_chosenCallback) _chosenCallback(character);
    }).SetTarget(this);
}

}  // namespace Game::UI::ViewControllers
