#pragma once
// The letters reward area: its reward object stays hidden until a hero walks in with all six
// letters taken; then it drops into place from 15 units above.

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"

namespace Game::Gameplay::HewingLetters {
class HewingLettersSystem;
}

namespace Game::Gameplay {

class CollectedLettersReward : public engine::Behaviour, public engine::di::IInjectable {
public:
    static constexpr float kDropHeight = 15;
    static constexpr float kDropTime = 0.5f;

    bool AlreadyTriggered() const { return _alreadyTriggered; }

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Awake() override;
    void OnTriggerEnter2D(engine::Collider2D& other) override;

private:
    engine::Ref<engine::Transform> _reward;
    engine::Ref<HewingLetters::HewingLettersSystem> _hewingLetters;
    bool _alreadyTriggered = false;
};

}  // namespace Game::Gameplay
