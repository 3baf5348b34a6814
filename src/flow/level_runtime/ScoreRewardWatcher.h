#pragma once
// Every _rewardEveryPoints points of score: both heroes healed, one more life and the reward
// pop-up. One score change gives at most one reward; the next change catches up.

#include "engine/core/Behaviour.h"
#include "engine/di/Container.h"

namespace Game::Model {
class GameModel;
}

namespace Game::CoreSystems {

class ScoreRewardWatcher : public engine::Behaviour, public engine::di::IInjectable {
public:
    int NextReward() const { return _nextReward; }

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Start() override;
    void OnDestroy() override;

private:
    void OnScoreChanged(int newScore);
    void OnScoreReset();

    static constexpr int HealPerReward = 4;

    int _rewardEveryPoints = 5000;
    Model::GameModel* _gameModel = nullptr;
    int _nextReward = 0;
    bool subscribed_ = false;
};

}  // namespace Game::CoreSystems
