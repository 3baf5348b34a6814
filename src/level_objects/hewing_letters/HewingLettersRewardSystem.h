#pragma once
// The reward for the level's six letters: the hero's scream and the reward pop-up, four hearts for
// each hero, an extra life and, where the level wants it, an arcade cabinet dropped from the sky.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "foundation/world_events/IWorldEvent.h"

namespace engine {
class GameObject;
class Transform;
}
namespace engine::audio {
class AudioSource;
}
namespace Game::Model {
class GameModel;
}
namespace Game::CoreSystems {
class PlayersController;
}
namespace Game::Cameras {
class VirtualCamerasManager;
}

namespace Game::Gameplay::HewingLetters {

class HewingLettersRewardSystem : public engine::Behaviour,
                                  public WorldEvents::IWorldEventListener,
                                  public engine::di::IInjectable {
public:
    struct RewardInfo {
        engine::Ref<engine::GameObject> Prefab;
        int Amount = 0;

        void Fields(engine::FieldVisitor& v);
    };

    static constexpr int kHeal = 4;
    static constexpr float kCabinetDropHeight = 40;
    static constexpr float kCabinetDropTime = 0.4f;

    // Makes the template beside the player (x within 15 units, 10 above) and lets it fly to him.
    void SpawnRewardPrefab(const engine::GameObject& prefab, engine::Transform& playerTransform);
    size_t SpawnedRewardsCount() const { return _spawnedRewards.size(); }

    void ProcessEvent(WorldEvents::IWorldEvent& worldEvent) override;
    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void GiveReward();
    void DropArcadeMachine(engine::Transform& player);
    void StopListening();

    std::vector<RewardInfo> _rewards;
    int _scoreReward = 6000;
    bool _spawnArcadeMachine = false;
    engine::Ref<engine::GameObject> _arcadeMachinePrefab;
    float _flySpeed = 7;
    engine::Ref<engine::audio::AudioSource> _rewardAudioSource;
    engine::LayerMask _groundLayerMask;
    CoreSystems::PlayersController* _playersController = nullptr;
    Cameras::VirtualCamerasManager* _virtualCamerasManager = nullptr;
    engine::Ref<Model::GameModel> _gameModel;
    std::vector<engine::Ref<engine::Transform>> _spawnedRewards;
    engine::Ref<engine::Transform> _targetTransform;
    bool _listening = false;
};

}  // namespace Game::Gameplay::HewingLetters
