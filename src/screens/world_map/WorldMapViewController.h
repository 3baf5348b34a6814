#pragma once
// The world-map screen: one world at a time, browsed by the first player, who picks an unlocked
// level; after a won level it plays the completion sequence and, at a world's end, fades into the
// next world before it calls back.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/di/Container.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Button;
class RectTransform;
}
namespace QTools::Modules::LevelsSystem {
class LevelsManager;
}
namespace QTools::Modules::ScriptableValues {
class IntValue;
}
namespace Game {
class InputPlayersManager;
}
namespace Game::Model {
class GameLevel;
}
namespace Game::UI::Views {
class WorldMapFadeInOut;
class WorldView;
}

namespace Game::UI::ViewControllers {

class WorldMapViewController : public ViewControllerBase, public engine::di::IInjectable {
public:
    using SelectCallback = std::function<void(Model::GameLevel*)>;
    static constexpr float kCelebrateTime = 1.5f;
    static constexpr float kBeforeNextWorld = 1;
    static constexpr float kNextWorldTime = 3;
    // The previous and next buttons show on mobile from this unlocked index on.
    static constexpr int kWorldButtonsAbove = 4;

    // Opens the map on the unlocked level's world for browsing; both actions run at most once.
    void Show(SelectCallback selectCallback, std::function<void()> backCallback);
    // Opens the completed level's world and plays the completion; the callback runs at its end
    // (at once, after the error, when no world holds the level). No world switch meanwhile.
    void ShowCompleted(int levelCompleted, std::function<void()> completedCallback);
    void ShowWorld(Views::WorldView* worldView, int selectedLevelIndex, bool allowMovement, bool allowFirstLevelAnimation);
    void PreviousWorld();
    void NextWorld();
    void HandleBackButton();
    void UpdateNextPrevButtonsInteractable();
    engine::Routine Co_ShowCompletedCoroutine(Views::WorldView* world, int levelCompleted, std::function<void()> callback);

    engine::ui::RectTransform* HandPointer() const { return _handPointer.get(); }
    Views::WorldView* CurrentWorldView() const { return _currentWorldView.get(); }
    const std::vector<engine::Ref<Views::WorldView>>& Worlds() const { return _worldsViews; }

    void Fields(engine::FieldVisitor& v) override;
    // Every level on one tile, every tile on a way point, a gate in every world but the last.
    void CheckContent(engine::ContentCheck& check) const override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Awake() override;
    void Update() override;
    void OnDisable() override;

private:
    struct CompletionRecord {
        bool ready = false;
        bool movingToNextWorld = false;
    };

    bool Mobile() const;
    int Unlocked() const;
    int LevelsCount() const;
    Views::WorldView* WorldWithLevel(int levelIndex) const;
    // Index of the first active world; -1 when none is active.
    int ActiveWorldPosition() const;
    int PositionOf(const Views::WorldView* world) const;
    void ShowButtons(bool back, bool worlds);
    void HandleLevelChosen(Model::GameLevel* level);

    std::vector<engine::Ref<Views::WorldView>> _worldsViews;
    engine::Ref<QTools::Modules::ScriptableValues::IntValue> _unlockedLevelIndex;
    engine::Ref<Views::WorldMapFadeInOut> _worldMapFadeInOut;
    engine::Ref<engine::ui::Button> _backButton;
    engine::Ref<engine::ui::Button> _prevWorldButton;
    engine::Ref<engine::ui::Button> _nextWorldButton;
    engine::Ref<engine::render::Sprite> _prevButtonInActive;
    engine::Ref<engine::render::Sprite> _prevButtonActive;
    engine::Ref<engine::render::Sprite> _nextButtonInActive;
    engine::Ref<engine::render::Sprite> _nextButtonActive;
    engine::Ref<engine::ui::RectTransform> _handPointer;
    QTools::Modules::LevelsSystem::LevelsManager* _levelsManager = nullptr;
    InputPlayersManager* _inputPlayersManager = nullptr;

    engine::Ref<Views::WorldView> _currentWorldView;
    SelectCallback _selectCallback;
    std::function<void()> _backCallback;
    // While the completion plays, pad shoulders and keys bound to the world switches do nothing.
    bool _completing = false;
};

}  // namespace Game::UI::ViewControllers
