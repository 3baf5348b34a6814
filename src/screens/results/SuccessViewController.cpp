/*
 * Fills in the level-complete screen and waits for the player to go on. Init does the setup in one
 * pass: it starts one counting routine per score label, arranges the rows for a normal or a boss
 * level, colours the collected letters and picks the characters. Update then measures the time
 * since Init, reveals the continue prompt once enough has passed, and runs the callback at the
 * first press after that. Init can be called again for another level, because it stops the old
 * routines and resets the timer first.
 */
#include "screens/results/SuccessViewController.h"

#include <algorithm>
#include <string>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/input/Input.h"
#include "engine/input/Player.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "flow/input_players/InputPlayersManager.h"  // header-only use: screens do not link game_flow
#include "foundation/bitmap_font/BitmapText.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/model/GameModel.h"
#include "level_objects/hewing_letters/HewingLettersSystem.h"
#include "screens/results/SuccessCharacterAnimation.h"
#include "screens/ui_controller/LevelNumbers.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(SuccessViewController, "Game.UI.ViewControllers.SuccessViewController") {}

namespace {
// The rows stand at 0 for 1 s and finish counting at about 2 s. The total starts at 1.5 s, halfway
// through the rows, and finishes at about 2.5 s, so it settles last.
constexpr float kRowsDelay = 1;
constexpr float kRowsDuration = 1;
constexpr float kTotalDelay = 1.5f;
constexpr float kTotalDuration = 1;

// Shared by both label types, which only need SetText. The label is held by Ref and tested again
// after each wait, so the routine ends quietly if the label is destroyed meanwhile.
template <class TextT>
engine::Routine AnimateText(engine::Ref<TextT> text, int targetValue, float duration, float delay) {
    if (!text) co_return;
    // Shown through the whole delay, in place of the text left from an earlier level.
    text->SetText("0");
    co_await engine::WaitSeconds(delay);
    float timer = 0;
    while (timer <= duration) {
        if (!text) co_return;
        text->SetText(std::to_string(SuccessViewController::CountedValue(timer, targetValue, duration)));
        co_await engine::NextFrame();
        timer += engine::Time::DeltaTime();
    }
    // The loop's last step usually falls short of the duration, for example at 0.99 of 1 s, where
    // a target of 500 reads 495. This line writes the exact figure.
    if (text) text->SetText(std::to_string(targetValue));
}

void SetActive(engine::Component* c, bool active) {
    if (c) c->gameObject().SetActive(active);
}
}  // namespace

void SuccessViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_collectedScore", _collectedScore);
    v.Field("_hewingLettersScore", _hewingLettersScore);
    v.Field("_lifesScore", _lifesScore);
    v.Field("_rescuedAnimalsScore", _rescuedAnimalsScore);
    v.Field("_totalScore", _totalScore);
    v.Field("_continueText", _continueText);
    v.Field("_letters", _letters);
    v.Field("_disabledLetterColor", _disabledLetterColor);
    v.Field("_levelText", _levelText);
    v.Field("_character1p", _character1p);
    v.Field("_character2p", _character2p);
    v.Field("_scoreRoot", _scoreRoot);
    v.Field("_hewingRoot", _hewingRoot);
    v.Field("_rescuedAnimalsRoot", _rescuedAnimalsRoot);
    v.Field("_lifesRoot", _lifesRoot);
    v.Field("_totalScoreRoot", _totalScoreRoot);
    v.Field("_totalScoreRootPositionYBossLevel", _totalScoreRootPositionYBossLevel);
    v.Field("_totalScoreRootPositionY", _totalScoreRootPositionY);
    v.Field("_gameModel", _gameModel);
}

void SuccessViewController::InjectDependencies(engine::di::Injector& in) {
    in.Get(_inputPlayersManager);
    in.Get(_hewingLettersSystem);
}

int SuccessViewController::CountedValue(float timer, int targetValue, float duration) {
    // A duration of zero or less counts as finished, which also avoids dividing by zero. The clamp
    // keeps a late frame from passing the target. The cast cuts the fraction off: 0.5 s of 1 s
    // with a target of 75 gives 37.
    const float share = duration > 0 ? std::clamp(timer / duration, 0.0f, 1.0f) : 1.0f;
    return static_cast<int>(share * static_cast<float>(targetValue));
}

engine::Routine SuccessViewController::Co_AnimateText(engine::ui::Text* text, int targetValue, float duration,
                                                       float delay) {
    return AnimateText(engine::Ref<engine::ui::Text>(text), targetValue, duration, delay);
}

engine::Routine SuccessViewController::Co_AnimateText(BitmapText* text, int targetValue, float duration, float delay) {
    return AnimateText(engine::Ref<BitmapText>(text), targetValue, duration, delay);
}

void SuccessViewController::Init(std::function<void()> callback, int worldNumber, int levelNumber, bool isBossLevel,
                                 SuccessScoreValues scoreValues) {
    // Routines of an earlier Init would go on writing their old numbers into the same labels.
    StopAllRoutines();
    _allowContinueTimer = 0;
    _continueCallback = std::move(callback);

    StartRoutine(Co_AnimateText(_collectedScore.get(), scoreValues.CollectedScore, kRowsDuration, kRowsDelay));
    // Below the threshold the row shows a translated phrase and no counting routine is started for
    // it.
    if (scoreValues.HewingLettersScore >= kNoBonus)
        StartRoutine(Co_AnimateText(_hewingLettersScore.get(), scoreValues.HewingLettersScore, kRowsDuration, kRowsDelay));
    else if (auto* text = _hewingLettersScore.get())
        text->SetText(LocalizationSystem::Get("no_bonus").first);
    StartRoutine(Co_AnimateText(_lifesScore.get(), scoreValues.LifesScore, kRowsDuration, kRowsDelay));
    StartRoutine(Co_AnimateText(_rescuedAnimalsScore.get(), scoreValues.RescuedAnimalsScore, kRowsDuration, kRowsDelay));
    StartRoutine(Co_AnimateText(_totalScore.get(), scoreValues.TotalScore(), kTotalDuration, kTotalDelay));

    // A boss level hides the letters and animals rows, and the total row moves to its own height
    // to suit the shorter list.
    SetActive(_hewingRoot.get(), !isBossLevel);
    SetActive(_rescuedAnimalsRoot.get(), !isBossLevel);
    if (auto* total = _totalScoreRoot.get())
        total->SetAnchoredPosition({0, isBossLevel ? _totalScoreRootPositionYBossLevel : _totalScoreRootPositionY});

    // Every letter goes back to the disabled colour first, so none stays lit from the previous
    // level.
    for (auto& letter : _letters)
        if (auto* image = letter.get()) image->SetColor(_disabledLetterColor);
    const auto* model = _gameModel.get();
    // Collected letters turn white, the untinted colour. Indices outside the list are skipped:
    // with 6 letters, {0, 2, 7} lights the first and the third.
    if (model)
        for (int index : model->CollectedLettersIndices)
            if (index >= 0 && index < static_cast<int>(_letters.size()))
                if (auto* image = _letters[index].get()) image->SetColor({1, 1, 1, 1});

    if (auto* text = _levelText.get()) text->SetText(LevelNumbers::Translated("level_xx_complete", worldNumber, levelNumber));
    // Hidden again here because Update only ever switches the prompt on.
    if (auto* go = _continueText.get()) go->SetActive(false);

    const Character main = model ? model->MainPlayerCharacter : Character::None;
    if (auto* first = _character1p.get()) first->SetCharacter(main);
    auto* second = _character2p.get();
    // The rest concerns the second character alone, so nothing after it would run for a layout
    // without one.
    if (!second) return;
    auto* secondPlayer = _inputPlayersManager ? _inputPlayersManager->SecondPlayer() : nullptr;
    // A second player who exists but is not playing counts as absent, and the character is hidden.
    const bool twoPlayers = secondPlayer && secondPlayer->isPlaying();
    // Activated before SetCharacter, because Awake selects entry 0 and would undo the choice if it
    // ran afterwards.
    second->gameObject().SetActive(twoPlayers);
    if (twoPlayers) second->SetCharacter(model ? model->SecondPlayerCharacter() : Character::None);
}

bool SuccessViewController::ContinuePressed() const {
    auto* main = _inputPlayersManager ? _inputPlayersManager->MainPlayer() : nullptr;
    // The left mouse button works even without a players manager or main player. The second
    // player's buttons are not asked.
    return (main && main->GetAnyButtonDown()) || engine::input::Input::GetMouseButtonDown(0);
}

void SuccessViewController::Update() {
    _allowContinueTimer += engine::Time::DeltaTime();
    // Summed frame times fall a little short of whole seconds: 100 frames of 0.02 s are 1.9999987.
    if (_allowContinueTimer + kTimeTolerance < kAllowContinueAfter) return;
    if (auto* go = _continueText.get()) go->SetActive(true);
    // Input is not read until the wait is over, so a button pressed in the last moments of play
    // cannot skip the screen.
    if (!ContinuePressed()) return;
    // Taken out and cleared before it runs: later presses find nothing to run, and a new callback
    // set through Init during the call is not wiped afterwards.
    std::function<void()> run = std::move(_continueCallback);
    _continueCallback = nullptr;
    if (run) run();
}

}  // namespace Game::UI::ViewControllers
