#pragma once
// The level-complete screen: the score rows count up from 0, the collected letters light up, the
// players' characters celebrate, and from 2 s on the main player's first press continues.

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/di/Container.h"
#include "screens/results/SuccessScoreValues.h"
#include "screens/ui_controller/ViewControllerBase.h"

class BitmapText;
namespace engine {
class GameObject;
}
namespace engine::ui {
class Image;
class RectTransform;
class Text;
}
namespace Game {
class InputPlayersManager;
}
namespace Game::Gameplay::HewingLetters {
class HewingLettersSystem;
}
namespace Game::Model {
class GameModel;
}
namespace Game::UI::Views {
class SuccessCharacterAnimation;
}

namespace Game::UI::ViewControllers {

class SuccessViewController : public ViewControllerBase, public engine::di::IInjectable {
public:
    static constexpr float kAllowContinueAfter = 2;
    static constexpr float kTimeTolerance = 1e-5f;
    static constexpr int kNoBonus = 1;  // letter scores below this show "no_bonus"

    void Init(std::function<void()> callback, int worldNumber, int levelNumber, bool isBossLevel,
              SuccessScoreValues scoreValues);

    // One row counting up from 0 to targetValue over duration seconds after delay seconds.
    engine::Routine Co_AnimateText(engine::ui::Text* text, int targetValue, float duration, float delay);
    engine::Routine Co_AnimateText(BitmapText* text, int targetValue, float duration, float delay);
    // What a counting row shows timer seconds into its count.
    static int CountedValue(float timer, int targetValue, float duration);

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Update() override;

private:
    bool ContinuePressed() const;

    engine::Ref<engine::ui::Text> _collectedScore;
    engine::Ref<engine::ui::Text> _hewingLettersScore;
    engine::Ref<engine::ui::Text> _lifesScore;
    engine::Ref<engine::ui::Text> _rescuedAnimalsScore;
    engine::Ref<BitmapText> _totalScore;
    engine::Ref<engine::GameObject> _continueText;
    std::vector<engine::Ref<engine::ui::Image>> _letters;
    engine::Color _disabledLetterColor{0, 0, 0, 1};
    engine::Ref<engine::ui::Text> _levelText;
    engine::Ref<Views::SuccessCharacterAnimation> _character1p;
    engine::Ref<Views::SuccessCharacterAnimation> _character2p;
    engine::Ref<engine::ui::RectTransform> _scoreRoot;
    engine::Ref<engine::ui::RectTransform> _hewingRoot;
    engine::Ref<engine::ui::RectTransform> _rescuedAnimalsRoot;
    engine::Ref<engine::ui::RectTransform> _lifesRoot;
    engine::Ref<engine::ui::RectTransform> _totalScoreRoot;
    float _totalScoreRootPositionYBossLevel = 0;
    float _totalScoreRootPositionY = 0;
    engine::Ref<Model::GameModel> _gameModel;
    InputPlayersManager* _inputPlayersManager = nullptr;
    // Held, not read here.
    Gameplay::HewingLetters::HewingLettersSystem* _hewingLettersSystem = nullptr;

    float _allowContinueTimer = 0;
    std::function<void()> _continueCallback;
};

}  // namespace Game::UI::ViewControllers
