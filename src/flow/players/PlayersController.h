#pragma once
// The one place where heroes come into and leave a level: the first player's hero at the start
// point or at the checkpoint last reached, the second player's beside it, and the rescue bubbles
// of two-player play. It destroys and freezes them and tells which player is alive.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/di/Container.h"
#include "foundation/world_events/IWorldEvent.h"
#include "hero/characters/IBubblesOwner.h"
#include "screens/navigation/ISecondPlayerPresence.h"

namespace engine {
class GameObject;
class Transform;
}
namespace engine::input {
class Player;
}
namespace Game {
class InputPlayersManager;
}
namespace Game::Model {
class GameModel;
}
namespace Game::Gameplay::Characters {
class BubbleCharacter;
}
namespace Game::Gameplay::Characters::Woodhew {
class WoodhewCharacterController;
}
namespace Game::Cameras {
class VirtualCamerasManager;
}

namespace Game::CoreSystems {

// A hero left the level; MainPlayer tells whether it was the first player's.
struct PlayerDestroyed : Gameplay::WorldEvents::IWorldEvent {
    explicit PlayerDestroyed(bool mainPlayer) : MainPlayer(mainPlayer) {}
    bool MainPlayer;
};

class PlayersController : public engine::Behaviour,
                          public engine::di::IInjectable,
                          public Navigation::ISecondPlayerPresence,
                          public Gameplay::Characters::IBubblesOwner {
public:
    using Hero = Gameplay::Characters::Woodhew::WoodhewCharacterController;
    using Bubble = Gameplay::Characters::BubbleCharacter;

    engine::Transform* SpawnMainPlayer(engine::input::Player* inputPlayer);
    engine::Transform* SpawnSecondPlayer(engine::input::Player* inputPlayer);
    Bubble* SpawnBubble(bool mainPlayer);
    void DestroyBubble(Bubble* bubble) override;
    // Fires PlayerDestroyed; a transform that is neither hero is still destroyed.
    void DestroyPlayer(engine::Transform* playerTransform);
    // Both heroes and every bubble, without an event.
    void DestroyPlayers();
    void FreezePlayers(bool freeze);

    bool AnyPlayerAlive() const;
    engine::Transform* CurrentAlivePlayer() const;
    // The first player's transform, then the second's, each where present.
    std::vector<engine::Transform*> PlayersTransforms() const;
    bool TryGetMainPlayerPosition(engine::Vec3& position) const;

    Hero* MainPlayer() const { return mainPlayer_.get(); }
    Hero* SecondPlayer() const { return secondPlayer_.get(); }
    void SetMainPlayer(Hero* hero);
    void SetSecondPlayer(Hero* hero);
    bool HasSecondPlayer() const override { return static_cast<bool>(secondPlayer_); }
    int SpawnedBubblesCount() const { return static_cast<int>(_spawnedBubbles.size()); }

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;

private:
    // The start point while no checkpoint is reached, else the checkpoint of the stored index.
    engine::Vec3 SpawnPosition() const;
    bool MainIsBear() const;
    // The hero template of the character; logs the unset field.
    const engine::GameObject* HeroPrefab(bool bear) const;
    Hero* CreateHero(const engine::GameObject& prefab, engine::Quaternion rotation, engine::input::Player* inputPlayer,
                     engine::Vec3 position);

    engine::Ref<engine::GameObject> _woodhewPrefab;
    engine::Ref<engine::GameObject> _bearPrefab;
    engine::Ref<engine::GameObject> _bubbleCharacterPrefab;
    Cameras::VirtualCamerasManager* _virtualCamerasManager = nullptr;
    Model::GameModel* _gameModel = nullptr;
    engine::di::Container* _container = nullptr;
    InputPlayersManager* _inputPlayersManager = nullptr;
    std::vector<engine::Ref<Bubble>> _spawnedBubbles;
    engine::Ref<Hero> mainPlayer_;
    engine::Ref<Hero> secondPlayer_;
};

}  // namespace Game::CoreSystems
