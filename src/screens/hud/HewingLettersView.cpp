/*
 * Moves a row of letters according to one shared state. Awake stores each letter's rest position
 * and then lets HandleRestart choose Idle or Hidden; the collected event switches to
 * CollectedAnimation and starts a timer, and Update places the letters each frame and goes on to
 * Hidden when the timer runs out. Collecting a single letter fades in its fill and leaves the
 * state alone.
 */
#include "screens/hud/HewingLettersView.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "foundation/model/GameModel.h"
#include "foundation/sprite_animation/ImageAnimatorSingleLooped.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/HewingLettersCollected.h"

namespace Game::UI::Views {

WOODHEW_TYPE(HewingLettersView, "Game.UI.Views.HewingLettersView") {
    type.Method("HandleRestart", &HewingLettersView::HandleRestart);
    type.Method("HandleCollect", &HewingLettersView::HandleCollect);
    type.Method("HandleCollectedAll", &HewingLettersView::HandleCollectedAll);
}

namespace {
constexpr float kLetterFadeSeconds = 0.2f;
constexpr float kBobHeight = 5;
constexpr float kBobSpeed = 3;

// Null when the letter has no fill animator or the animator gives no image; both callers then skip
// that letter.
engine::ui::Image* FillImage(const HewingLettersView::LetterViewInfo& letter) {
    auto* fill = letter.Fill.get();
    return fill ? fill->Image() : nullptr;
}
}  // namespace

void HewingLettersView::LetterViewInfo::Fields(engine::FieldVisitor& v) {
    v.Field("Transform", Transform);
    v.Field("Background", Background);
    v.Field("Fill", Fill);
}

void HewingLettersView::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_letters", _letters);
    v.Field("_gameModel", _gameModel);
}

void HewingLettersView::Awake() {
    // The rest positions have to be read before the first Update, which writes these same anchored
    // positions and offsets every state from the stored ones.
    for (LetterViewInfo& letter : _letters)
        if (auto* rect = letter.Transform.get()) letter.InitialAnchoredPosition = rect->anchoredPosition();
    HandleRestart();
    Gameplay::WorldEvents::WorldSimulation::RegisterListener<Gameplay::WorldEvents::Events::HewingLettersCollected>(this);
}

void HewingLettersView::HandleRestart() {
    for (const LetterViewInfo& letter : _letters)
        if (auto* image = FillImage(letter)) image->SetColor({1, 1, 1, 0});
    // Without a model the letters count as not yet collected, so the row starts visible.
    const auto* model = _gameModel.get();
    _lettersState = model && model->AlreadyCollectedEveryLetter() ? LettersStates::Hidden : LettersStates::Idle;
}

void HewingLettersView::HandleCollect(int index) {
    if (index < 0 || index >= static_cast<int>(_letters.size())) return;
    if (auto* image = FillImage(_letters[index])) engine::ui::TweenAlpha(*image, 1, kLetterFadeSeconds);
}

void HewingLettersView::ProcessEvent(Gameplay::WorldEvents::IWorldEvent& worldEvent) {
    if (dynamic_cast<Gameplay::WorldEvents::Events::HewingLettersCollected*>(&worldEvent)) HandleCollectedAll();
}

// A repeated call while the row is bobbing starts the full 7 s again.
void HewingLettersView::HandleCollectedAll() {
    _lettersState = LettersStates::CollectedAnimation;
    _timer = kCollectedAnimationSeconds;
}

void HewingLettersView::Update() {
    const float dt = engine::Time::DeltaTime();
    const float t = static_cast<float>(engine::Time::TimeSinceStart());
    for (size_t i = 0; i < _letters.size(); ++i) {
        auto* rect = _letters[i].Transform.get();
        if (!rect) continue;
        const engine::Vec2 rest = _letters[i].InitialAnchoredPosition;
        switch (_lettersState) {
            // Writing the rest position every frame snaps the row back when a restart leaves
            // Hidden.
            case LettersStates::Idle: rect->SetAnchoredPosition(rest); break;
            case LettersStates::CollectedAnimation: {
                // Neighbours are 0.25 * pi * 3, about 2.36 radians, apart: at t = 0 letter 0 is at
                // rest and letter 1 is 5 * sin(2.36), about 3.5 units, up. One bob takes 2 * pi /
                // 3, about 2.1 s.
                const float phase = (static_cast<float>(i) * std::numbers::pi_v<float> * 0.25f + t) * kBobSpeed;
                rect->SetAnchoredPosition({rest.x, rest.y + kBobHeight * std::sin(phase)});
                break;
            }
            case LettersStates::Hidden: {
                const engine::Vec2 target{rest.x, rest.y + kHiddenOffsetY};
                const engine::Vec2 at = rect->anchoredPosition();
                // Each frame covers the fraction dt of the distance left: with 200 units to go and
                // dt = 0.02 the letter moves 4, then a little less each time. The clamp keeps a
                // frame longer than 1 s from overshooting the target.
                const float k = std::clamp(dt, 0.0f, 1.0f);
                rect->SetAnchoredPosition(at + (target - at) * k);
                break;
            }
        }
    }
    // Counted outside the loop, so the time runs down once per frame and not once per letter.
    if (_lettersState == LettersStates::CollectedAnimation) {
        _timer -= dt;
        if (_timer < 0) _lettersState = LettersStates::Hidden;
    }
}

}  // namespace Game::UI::Views
