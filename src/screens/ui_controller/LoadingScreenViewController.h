#pragma once
// The loading screen: the scene loader switches its object on while a level scene loads. It names
// the level being loaded and runs the main player's character.

#include <string>

#include "engine/core/Ref.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine::ui {
class Text;
}
namespace SpriteAnimationsSystem {
class FramesAnimationClip;
class ImageAnimator;
}
namespace Game::Model {
class GameModel;
}

namespace Game::UI {

class LoadingScreenViewController : public ViewControllerBase {
public:
    // The translation of "level_xx" filled with "world - level" of a level index.
    static std::string LevelText(int levelIndex);

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

private:
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<SpriteAnimationsSystem::ImageAnimator> _characterAnimator;
    engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> _woodhewRunClip;
    engine::Ref<SpriteAnimationsSystem::FramesAnimationClip> _bearRunClip;
    engine::Ref<Model::GameModel> _gameModel;
};

}  // namespace Game::UI
