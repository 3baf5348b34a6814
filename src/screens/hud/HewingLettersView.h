#pragma once
// The six collectable letters of the level on the heads-up display: each lights up when taken; all
// six make the row bob in a wave for 7 s, then slide up out of view.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Fields.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "foundation/world_events/IWorldEvent.h"

namespace engine::ui {
class Image;
class RectTransform;
}
namespace SpriteAnimationsSystem {
class ImageAnimatorSingleLooped;
}
namespace Game::Model {
class GameModel;
}

namespace Game::UI::Views {

class HewingLettersView : public engine::Behaviour, public Gameplay::WorldEvents::IWorldEventListener {
public:
    enum class LettersStates { Idle = 0, CollectedAnimation = 1, Hidden = 2 };

    struct LetterViewInfo {
        engine::Ref<engine::ui::RectTransform> Transform;
        engine::Ref<engine::ui::Image> Background;
        engine::Ref<SpriteAnimationsSystem::ImageAnimatorSingleLooped> Fill;
        engine::Vec2 InitialAnchoredPosition;
        void Fields(engine::FieldVisitor& v);
    };

    static constexpr float kCollectedAnimationSeconds = 7;
    static constexpr float kHiddenOffsetY = 200;

    // Handlers of the letters system's restart and collect events.
    void HandleRestart();
    void HandleCollect(int index);
    void HandleCollectedAll();
    void ProcessEvent(Gameplay::WorldEvents::IWorldEvent& worldEvent) override;

    LettersStates State() const { return _lettersState; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    std::vector<LetterViewInfo> _letters;
    engine::Ref<Model::GameModel> _gameModel;
    LettersStates _lettersState = LettersStates::Idle;
    float _timer = 0;
};

}  // namespace Game::UI::Views
