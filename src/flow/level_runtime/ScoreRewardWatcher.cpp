/*
 * Keeps one moving score threshold: a change that reaches it pays the reward and raises it by one
 * step, and a score reset puts it back to the first step. Start subscribes to the score system and
 * sets the first threshold; OnDestroy takes the handlers back.
 */
#include "flow/level_runtime/ScoreRewardWatcher.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "flow/level_runtime/ScoreSystem.h"
#include "foundation/model/GameModel.h"
#include "hero/woodhew/WoodhewHealth.h"
#include "screens/overlays/RewardAnimationController.h"

namespace Game::CoreSystems {

WOODHEW_TYPE(ScoreRewardWatcher, "Game.CoreSystems.ScoreRewardWatcher") {}

void ScoreRewardWatcher::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_rewardEveryPoints", _rewardEveryPoints);
}

void ScoreRewardWatcher::InjectDependencies(engine::di::Injector& in) {
    in.Get(_gameModel);
}

void ScoreRewardWatcher::Start() {
    auto* score = ScoreSystem::Instance();
    score->OnScoreChanged.Subscribe(this, &ScoreRewardWatcher::OnScoreChanged);
    score->OnScoreReset.Subscribe(this, &ScoreRewardWatcher::OnScoreReset);
    subscribed_ = true;
    _nextReward = _rewardEveryPoints;
}

void ScoreRewardWatcher::OnDestroy() {
    // The score system may be gone before this object; asking HasInstance first avoids calling on
    // it then.
    if (!subscribed_ || !ScoreSystem::HasInstance()) return;
    auto* score = ScoreSystem::Instance();
    score->OnScoreChanged.Unsubscribe(this, &ScoreRewardWatcher::OnScoreChanged);
    score->OnScoreReset.Unsubscribe(this, &ScoreRewardWatcher::OnScoreReset);
}

void ScoreRewardWatcher::OnScoreChanged(int newScore) {
    // With a step of 5000, a jump from 4900 to 10200 pays once and moves the threshold to 10000;
    // the next change, however small, pays again.
    if (newScore < _nextReward) return;
    // Both players' heroes: the only objects with a hero health.
    for (auto* health : Gameplay::Characters::Woodhew::WoodhewHealth::Healths()) health->Heal(HealPerReward);
    UI::RewardAnimationController::Instance()->Show();
    if (_gameModel && _gameModel->Lifes) _gameModel->Lifes->SetValue(_gameModel->Lifes->Value() + 1);
    _nextReward += _rewardEveryPoints;
}

void ScoreRewardWatcher::OnScoreReset() { _nextReward = _rewardEveryPoints; }

}  // namespace Game::CoreSystems
