/*
 * Fills in the loading screen each time its object is enabled, reading the current level and main
 * character from the game model. The label and the running animation are set independently, so one
 * missing reference does not hold back the other.
 */
#include "screens/ui_controller/LoadingScreenViewController.h"

#include "engine/core/Fields.h"
#include "engine/core/Format.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Text.h"
#include "foundation/localization/LocalizationSystem.h"
#include "foundation/model/GameModel.h"
#include "foundation/sprite_animation/FramesAnimationClip.h"
#include "foundation/sprite_animation/ImageAnimator.h"
#include "screens/ui_controller/LevelNumbers.h"

namespace Game::UI {

WOODHEW_TYPE(LoadingScreenViewController, "Game.UI.LoadingScreenViewController") {}

void LoadingScreenViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_levelText", _levelText);
    v.Field("_characterAnimator", _characterAnimator);
    v.Field("_woodhewRunClip", _woodhewRunClip);
    v.Field("_bearRunClip", _bearRunClip);
    v.Field("_gameModel", _gameModel);
}

std::string LoadingScreenViewController::LevelText(int levelIndex) {
    // Level indexes count from 0, shown numbers from 1, with 5 levels to a world: index 4 gives "1
    // - 5", index 5 gives "2 - 1" and index 7 gives "2 - 3".
    return LevelNumbers::Translated("level_xx", levelIndex / LevelNumbers::kLevelsPerWorld + 1,
                                    levelIndex % LevelNumbers::kLevelsPerWorld + 1);
}

void LoadingScreenViewController::OnEnable() {
    const auto* model = _gameModel.get();
    if (!model) return;
    if (auto* text = _levelText.get(); text && model->CurrentLevelIndex)
        text->SetText(LevelText(model->CurrentLevelIndex->Value()));
    if (auto* animator = _characterAnimator.get()) {
        // Every character other than Woodhew gets the bear clip.
        auto* clip = model->MainPlayerCharacter == Character::Woodhew ? _woodhewRunClip.get() : _bearRunClip.get();
        if (clip) animator->SetAnimation(0, clip, true, true);
    }
}

}  // namespace Game::UI
