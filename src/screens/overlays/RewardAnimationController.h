#pragma once
// The reward pop-up: the hero's head grows in over a rotating flare with confetti, flies to the
// heads-up display, and hearts fly to each playing hero's hearts. It changes no game state: its
// callers heal the heroes and add the life. Game time throughout.

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "foundation/common_patterns/SingletonComponent.h"

namespace engine {
class Transform;
}
namespace engine::render {
class ParticleSystem;
}
namespace engine::ui {
class RectTransform;
}
namespace Game {
class InputPlayersManager;
}

namespace Game::UI {

class RewardAnimationController : public QTools::Modules::CommonPatterns::SingletonComponent<RewardAnimationController>,
                                  public engine::di::IInjectable {
public:
    static constexpr int kHeartsPerPlayer = 4;

    // Starts the pop-up from the beginning; hearts already flying finish their flights.
    void Show();
    // One heart from the pop-up's centre to targetPos, starting after `delay` seconds.
    void SpawnHeart(engine::Transform& targetPos, float delay);

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Awake() override;
    void Update() override;

private:
    void OnHeadFlightStarted();
    bool SecondPlayerIsPlaying() const;

    engine::Ref<engine::ui::RectTransform> _root;
    engine::Ref<engine::ui::RectTransform> _sunFlare;
    engine::Ref<engine::ui::RectTransform> _head;
    engine::Vec3 _headScale{1.5f, 1.5f, 1.0f};
    float _flareRotationSpeed = 120;
    engine::Ref<engine::Transform> _headFlyTargetPosition;
    engine::Ref<engine::Transform> _heartsMainPlayerTargetPosition;
    engine::Ref<engine::Transform> _heartsSecondPlayerTargetPosition;
    engine::Ref<engine::render::ParticleSystem> _confettiParticleSystem;
    engine::Ref<engine::ui::RectTransform> _heartPrefab;
    InputPlayersManager* _inputPlayersManager = nullptr;
};

}  // namespace Game::UI
