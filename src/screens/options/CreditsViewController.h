#pragma once
// The scrolling credits over every screen: opened from both options screens and after the final
// boss. They loop until a tap or their owner ends them.

#include <functional>

#include "engine/core/Ref.h"
#include "foundation/common_patterns/SingletonComponent.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class RectTransform;
}
namespace Game::Model {
class GameModel;
}

namespace Game::UI::ViewControllers {

class CreditsViewController : public QTools::Modules::CommonPatterns::SingletonComponent<CreditsViewController> {
public:
    // Either action may be none. The loop-finished one runs at the end of every loop.
    void Show(std::function<void()> loopFinishedCallback, std::function<void()> hideCallback);
    void Hide();
    bool IsPlaying() const;

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    static bool TapBegan();
    void LoopFinished();

    engine::Ref<engine::ui::RectTransform> _root;
    engine::Ref<engine::ui::RectTransform> _scroll;
    float _scrollSpeed = 50;
    engine::Ref<Game::Model::GameModel> _gameModel;
    std::function<void()> _loopFinishedCallback;
    std::function<void()> _hideCallback;
};

}  // namespace Game::UI::ViewControllers
