/*
 * Lets the first player pick a hero with the pad or keys, then waits for either a start or a
 * second player joining. Update runs one step per frame according to _state: TickChoose moves the
 * selection and the arrow, and TickStartOrJoin handles the start, the join and the way back. Both
 * ways of starting end in RunChosen, which empties the callback as it takes it, so it runs once
 * per Initialize. _starting covers the short wait after a join, when input is ignored. Each
 * CharacterView only shows its picture and prompt; the choice itself is kept in the controller.
 */
#include "screens/character_choice/ChooseCharacterViewController.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "flow/input_players/InputPlayersManager.h"  // header-only use: screens do not link game_flow
#include "foundation/audio/SfxAudioSourcesPool.h"
#include "foundation/localization/LocalizationSystem.h"

namespace Game::UI::ViewControllers {

using CharacterView = ChooseCharacterViewController::CharacterView;

WOODHEW_ENUM(ChooseCharacterViewController::CharacterView::TextState,
             "Game.UI.ViewControllers.ChooseCharacterViewController+CharacterView+TextState",
             {{"Hidden", 0}, {"Start", 1}, {"Join", 2}});
WOODHEW_TYPE(ChooseCharacterViewController, "Game.UI.ViewControllers.ChooseCharacterViewController") {}

void CharacterView::Fields(engine::FieldVisitor& v) {
    v.Field("RectTransform", RectTransform);
    v.Field("BlueMask", BlueMask);
    v.Field("PressAToText", PressAToText);
    v.Field("Canvas", Canvas);
    v.Field("SelectedSortingOrder", SelectedSortingOrder);
    v.Field("DefaultSortingOrder", DefaultSortingOrder);
}

void CharacterView::SetSelected(bool selected, bool animate) {
    const float scale = selected ? 1.0f : 0.8f;
    // The mask works the other way round from the scale: clear over a selected hero, opaque over
    // one that is not.
    const float alpha = selected ? 0.0f : 1.0f;
    if (RectTransform) {
        // Quick left and right presses start a new tween before the last has ended; without the
        // kill both would pull at the same scale.
        engine::tween::Kill(RectTransform.get());
        if (animate) engine::tween::Scale(*RectTransform, scale, 0.3f);
        else RectTransform->SetLocalScale({scale, scale, 1});
    }
    if (BlueMask) {
        engine::tween::Kill(BlueMask.get());
        if (animate) engine::ui::TweenAlpha(*BlueMask, alpha, 0.3f);
        else BlueMask->SetColor({1, 1, 1, alpha});
    }
    // Switches at once even when the rest is animated, so the sorting order does not wait for the
    // tween.
    if (Canvas) Canvas->SetSortingOrder(selected ? SelectedSortingOrder : DefaultSortingOrder);
}

void CharacterView::SetTextStatus(TextState state) {
    // Stored before the null check, so the state is right even for a view without a text.
    _textState = state;
    if (!PressAToText) return;
    PressAToText->gameObject().SetActive(state != TextState::Hidden);
    if (state != TextState::Hidden)
        PressAToText->SetText(LocalizationSystem::Get(state == TextState::Start ? "press_to_start" : "press_to_join").first);
}

// Blinks the join prompt. The sine is above -0.5 for two thirds of its cycle, so of about 0.79 s
// the text shows for 0.52 s and is off for 0.26 s.
void CharacterView::Tick() {
    if (_textState == TextState::Join && PressAToText)
        PressAToText->SetEnabled(std::sin(engine::Time::TimeSinceStart() * 8) > -0.5);
}

void ChooseCharacterViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_woodhewCharacterView", _woodhewCharacterView);
    v.Field("_bearCharacterView", _bearCharacterView);
    v.Field("_arrowRectTransform", _arrowRectTransform);
    v.Field("_arrowPosY", _arrowPosY);
    v.Field("_arrowWoodhewPositionX", _arrowWoodhewPositionX);
    v.Field("_arrowBearPositionX", _arrowBearPositionX);
    v.Field("_moveSfx", _moveSfx);
    v.Field("_selectSfx", _selectSfx);
}

// Optional, so the manager may be null; PlayerOf then asks the input system directly.
void ChooseCharacterViewController::InjectDependencies(engine::di::Injector& in) { in.Optional(_inputPlayersManager); }

void ChooseCharacterViewController::PlaySfx(engine::audio::AudioClip* clip) {
    if (clip) Core::Audio::SfxAudioSourcesPool::Instance()->Play(clip);
}

CharacterView* ChooseCharacterViewController::GetFirstPlayerCharacterView() {
    switch (_selectedCharacter) {
        case Character::Woodhew: return &_woodhewCharacterView;
        case Character::Bear: return &_bearCharacterView;
        // Callers use the result without a null check. That holds because only Woodhew and Bear
        // are ever assigned to _selectedCharacter here; a third hero would need its own case in
        // both getters.
        default: return nullptr;
    }
}

// The second player has no choice of their own and gets the hero the first one left.
CharacterView* ChooseCharacterViewController::GetSecondPlayerCharacterView() {
    switch (_selectedCharacter) {
        case Character::Woodhew: return &_bearCharacterView;
        case Character::Bear: return &_woodhewCharacterView;
        default: return nullptr;
    }
}

void ChooseCharacterViewController::Initialize(std::function<void(Character)> callback, std::function<void()> backCallback) {
    engine::Log::Info("Choose Character View Controller Init");
    _callback = std::move(callback);
    _backCallback = std::move(backCallback);
    // Cleared here and not in ResetChoice, which also serves the first player's Cancel, where no
    // join is under way.
    _starting = false;
    ResetChoice();
}

void ChooseCharacterViewController::ResetChoice() {
    _woodhewCharacterView.SetSelected(true, false);
    _bearCharacterView.SetSelected(false, false);
    _woodhewCharacterView.SetTextStatus(CharacterView::TextState::Hidden);
    _bearCharacterView.SetTextStatus(CharacterView::TextState::Hidden);
    _selectedCharacter = Character::Woodhew;
    _state = State::Choose;
    if (_arrowRectTransform) {
        engine::tween::Kill(_arrowRectTransform.get());
        // Accept shrinks the arrow to nothing, so going back to the choice has to restore its
        // size.
        _arrowRectTransform->SetLocalScale({1, 1, 1});
    }
}

namespace {

// Id 0 is the first player; with a manager, any other id means the second. The result may be null,
// which Down treats as not pressed.
engine::input::Player* PlayerOf(Game::InputPlayersManager* manager, int id) {
    if (manager) return id == 0 ? manager->MainPlayer() : manager->SecondPlayer();
    return engine::input::Input::GetPlayer(id);
}

bool Down(engine::input::Player* player, const char* action) { return player && player->GetButtonDown(action); }

}  // namespace

void ChooseCharacterViewController::Update() {
    // One step per frame: the Accept that ends TickChoose is not also taken by TickStartOrJoin as
    // a start.
    if (_state == State::Choose) TickChoose();
    else if (_state == State::StartOrJoin && !_starting) TickStartOrJoin();
    _woodhewCharacterView.Tick();
    _bearCharacterView.Tick();
}

void ChooseCharacterViewController::TickChoose() {
    auto* first = PlayerOf(_inputPlayersManager, 0);
    if (Down(first, "Left") || Down(first, "Right")) {
        // With two heroes either direction simply swaps them, and pressing both at once still
        // swaps only once.
        _selectedCharacter = _selectedCharacter == Character::Woodhew ? Character::Bear : Character::Woodhew;
        _woodhewCharacterView.SetSelected(_selectedCharacter == Character::Woodhew, true);
        _bearCharacterView.SetSelected(_selectedCharacter == Character::Bear, true);
        PlaySfx(_moveSfx.get());
    }
    if (Down(first, "Cancel")) {
        // Moved out first, so a repeated Cancel finds nothing to call and the function stays alive
        // while it runs.
        auto back = std::move(_backCallback);
        _backCallback = nullptr;
        if (back) back();
    }
    if (_state == State::Choose && Down(first, "Accept")) {
        _state = State::StartOrJoin;
        GetFirstPlayerCharacterView()->SetTextStatus(CharacterView::TextState::Start);
        GetSecondPlayerCharacterView()->SetTextStatus(CharacterView::TextState::Join);
        if (_arrowRectTransform) {
            engine::tween::Kill(_arrowRectTransform.get());
            engine::tween::Scale(*_arrowRectTransform, 0.0f, 0.3f);
        }
        PlaySfx(_selectSfx.get());
    }
    if (auto* arrow = _arrowRectTransform.get()) {
        engine::Vec2 position = arrow->anchoredPosition();
        const float target = _selectedCharacter == Character::Woodhew ? _arrowWoodhewPositionX : _arrowBearPositionX;
        // Covers a share of the remaining distance: at 60 frames a second about 0.27, so a gap of
        // 100 shrinks by 27 in one frame. The clamp stops the arrow from overshooting when a frame
        // takes longer than 1/16 s.
        position.x += (target - position.x) * std::clamp(engine::Time::DeltaTime() * 16, 0.0f, 1.0f);
        const float bob = std::clamp(static_cast<float>((std::sin(engine::Time::TimeSinceStart() * 5) + 1) * 0.5), 0.0f, 1.0f);
        // The arrow bobs between _arrowPosY and 10 below it, about once every 1.26 s.
        position.y = _arrowPosY - 10 * bob;
        arrow->SetAnchoredPosition(position);
    }
}

void ChooseCharacterViewController::TickStartOrJoin() {
    auto* first = PlayerOf(_inputPlayersManager, 0);
    auto* second = PlayerOf(_inputPlayersManager, 1);
    // A null second player never counts as pressed, so the block can use the pointer freely.
    // _starting is set before the routine begins and keeps Update from taking another join.
    if (Down(second, "Accept")) {
        PlaySfx(_selectSfx.get());
        second->SetPlaying(true);
        GetSecondPlayerCharacterView()->SetSelected(true, true);
        _woodhewCharacterView.SetTextStatus(CharacterView::TextState::Hidden);
        _bearCharacterView.SetTextStatus(CharacterView::TextState::Hidden);
        _starting = true;
        StartRoutine(StartAfterJoin());
    }
    // Also works in the very frame the second player joins: the game then starts at once, and the
    // waiting routine later finds the callback already taken. Without a join the second player is
    // not marked as playing here.
    if (Down(first, "Accept")) {
        _state = State::Starting;
        PlaySfx(_selectSfx.get());
        RunChosen();
        return;
    }
    // A join made earlier in this same frame wins over Cancel.
    if (!_starting && Down(first, "Cancel")) ResetChoice();
}

engine::Routine ChooseCharacterViewController::StartAfterJoin() {
    // Leaves time for the second hero's 0.3 s grow to finish before the screen is left.
    co_await engine::WaitSeconds(0.5f);
    RunChosen();
}

void ChooseCharacterViewController::RunChosen() {
    auto callback = std::move(_callback);
    _callback = nullptr;
    // Passes the first player's hero even when two play; the other hero follows from it.
    if (callback) callback(_selectedCharacter);
}

}  // namespace Game::UI::ViewControllers
