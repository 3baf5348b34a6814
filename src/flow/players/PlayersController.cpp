/*
 * Copies hero and bubble templates into the scene, has the container inject the copies and keeps
 * references through which they are later queried, frozen and destroyed. Both hero spawns pass
 * through HeroPrefab and CreateHero, then tell the gameplay camera whom to follow. The second
 * spawn reads the first hero's position, so the first hero should exist by then. The references
 * empty themselves of nothing but what the destroy methods reset, and each query tests them before
 * use.
 */
#include "flow/players/PlayersController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/TypeRegistry.h"
#include "flow/cameras/VirtualCameraGameplay.h"
#include "flow/cameras/VirtualCamerasManager.h"
#include "flow/input_players/InputPlayersManager.h"
#include "flow/level_core/Checkpoint.h"
#include "flow/level_core/LevelStartingPoint.h"
#include "foundation/model/GameModel.h"
#include "foundation/world_events/WorldSimulation.h"
#include "hero/characters/BubbleCharacter.h"
#include "hero/input/IIsInputPlayer.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "hero/woodhew/WoodhewHealth.h"

namespace Game::CoreSystems {

WOODHEW_TYPE(PlayersController, "Game.CoreSystems.PlayersController") {}

using Gameplay::Characters::Woodhew::WoodhewHealth;
using Gameplay::WorldEvents::WorldSimulation;

namespace {
// A hero without a health component counts as not alive.
bool IsAliveHero(const PlayersController::Hero* hero) {
    if (!hero) return false;
    const auto* health = hero->GetComponent<WoodhewHealth>();
    return health && health->Alive();
}
Cameras::VirtualCameraGameplay* GameplayCamera(Cameras::VirtualCamerasManager* cameras) {
    return cameras ? cameras->GetVirtualCamera<Cameras::VirtualCameraGameplay>() : nullptr;
}
}  // namespace

void PlayersController::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_woodhewPrefab", _woodhewPrefab);
    v.Field("_bearPrefab", _bearPrefab);
    v.Field("_bubbleCharacterPrefab", _bubbleCharacterPrefab);
}

void PlayersController::InjectDependencies(engine::di::Injector& in) {
    in.Get(_virtualCamerasManager);
    in.Get(_gameModel);
    in.Get(_inputPlayersManager);
    // Kept because heroes and bubbles are created long after this injection and need their own
    // dependencies filled in then.
    _container = &in.container();
}

// Replaces the reference only: the camera is not told, the hero's main-player mark is not set and
// the hero held before is not destroyed.
void PlayersController::SetMainPlayer(Hero* hero) { mainPlayer_.Reset(hero); }
void PlayersController::SetSecondPlayer(Hero* hero) { secondPlayer_.Reset(hero); }

// None chosen plays the lumberjack.
bool PlayersController::MainIsBear() const { return _gameModel && _gameModel->MainPlayerCharacter == Character::Bear; }

engine::Vec3 PlayersController::SpawnPosition() const {
    // A missing model or counter reads as -1, the same as no checkpoint reached. Index 0 is a real
    // checkpoint.
    const int checkpoint = _gameModel && _gameModel->CheckPointIndex ? _gameModel->CheckPointIndex->Value() : -1;
    if (checkpoint < 0) {
        if (auto* start = engine::FindObjectOfType<Gameplay::LevelCore::LevelStartingPoint>())
            return start->transform().position();
        engine::Log::Error("couldn't find starting point!");
        return {};
    }
    // The first checkpoint bearing the stored index wins; if the scene has none, the position is
    // the origin.
    for (auto* point : engine::FindObjectsOfType<Gameplay::LevelCore::Checkpoint>())
        if (point->CheckPointIndex() == checkpoint) return point->transform().position();
    return {};
}

// The copy is made where the template stands (or at position when the template's place is not
// wanted), gets its input player, then goes to its spawn position.
PlayersController::Hero* PlayersController::CreateHero(const engine::GameObject& prefab, engine::Quaternion rotation,
                                                       engine::input::Player* inputPlayer, engine::Vec3 position) {
    engine::GameObject& copy = engine::Instantiate(prefab, prefab.transform().position(), rotation);
    if (auto* input = copy.GetComponent<Input::IIsInputPlayer>()) input->SetInputPlayer(inputPlayer);
    copy.transform().SetPosition(position);
    // Injection comes after the input player and the position are set. Before this controller has
    // been injected itself there is no container, and the copy goes without.
    if (_container) _container->InjectGameObject(copy);
    auto* hero = copy.GetComponent<Hero>();
    if (!hero) engine::Log::Error("Hero template '" + prefab.name() + "' has no WoodhewCharacterController");
    return hero;
}

const engine::GameObject* PlayersController::HeroPrefab(bool bear) const {
    const engine::GameObject* prefab = bear ? _bearPrefab.get() : _woodhewPrefab.get();
    if (!prefab) engine::Log::Error(std::string("PlayersController: ") + (bear ? "_bearPrefab" : "_woodhewPrefab") + " is not set");
    return prefab;
}

engine::Transform* PlayersController::SpawnMainPlayer(engine::input::Player* inputPlayer) {
    const engine::GameObject* prefab = HeroPrefab(MainIsBear());
    // HeroPrefab has already logged the unset field, so the spawn just gives up and leaves the
    // current hero reference as it was.
    if (!prefab) return nullptr;
    Hero* hero = CreateHero(*prefab, prefab->transform().rotation(), inputPlayer, SpawnPosition());
    if (!hero) return nullptr;
    if (auto* camera = GameplayCamera(_virtualCamerasManager)) camera->SetMainPlayer(&hero->transform());
    mainPlayer_.Reset(hero);
    hero->SetIsMainPlayer(true);
    return &hero->transform();
}

engine::Transform* PlayersController::SpawnSecondPlayer(engine::input::Player* inputPlayer) {
    // The second player gets the character the first did not take: when the first plays the bear,
    // this picks _woodhewPrefab.
    const engine::GameObject* prefab = HeroPrefab(!MainIsBear());
    if (!prefab) return nullptr;
    // Half a unit along x from where the first hero stands now, not from the start point: a first
    // hero at x 12 puts the second at 12.5. Without a first hero the usual spawn position serves.
    const engine::Vec3 position =
        mainPlayer_ ? mainPlayer_->transform().position() + engine::Vec3{0.5f, 0, 0} : SpawnPosition();
    Hero* hero = CreateHero(*prefab, engine::Quaternion{}, inputPlayer, position);
    if (!hero) return nullptr;
    if (auto* camera = GameplayCamera(_virtualCamerasManager)) camera->SetSecondPlayer(&hero->transform());
    secondPlayer_.Reset(hero);
    return &hero->transform();
}

// The copy is not moved here, so placing the bubble is left to the caller. The stored reference
// lets DestroyPlayers find it later.
PlayersController::Bubble* PlayersController::SpawnBubble(bool mainPlayer) {
    if (!_bubbleCharacterPrefab) {
        engine::Log::Error("PlayersController: _bubbleCharacterPrefab is not set");
        return nullptr;
    }
    engine::GameObject& copy = engine::Instantiate(*_bubbleCharacterPrefab);
    if (_container) _container->InjectGameObject(copy);
    auto* bubble = copy.GetComponent<Bubble>();
    if (!bubble) return nullptr;
    bubble->SetPlayer(mainPlayer);
    _spawnedBubbles.emplace_back(bubble);
    return bubble;
}

void PlayersController::DestroyBubble(Bubble* bubble) {
    // The sweep also drops references to bubbles that are already gone, so a call with null still
    // tidies the list.
    std::erase_if(_spawnedBubbles, [bubble](const engine::Ref<Bubble>& b) { return !b || b.get() == bubble; });
    if (bubble) engine::Destroy(&bubble->gameObject());
}

void PlayersController::DestroyPlayer(engine::Transform* playerTransform) {
    if (!playerTransform) return;
    // Read before the references are reset, since afterwards the event could no longer tell whose
    // hero it was.
    const bool wasMain = mainPlayer_ && &mainPlayer_->transform() == playerTransform;
    if (wasMain) mainPlayer_.Reset();
    if (secondPlayer_ && &secondPlayer_->transform() == playerTransform) secondPlayer_.Reset();
    engine::Destroy(&playerTransform->gameObject());
    // By now the matching reference is empty, so a listener that asks this controller about its
    // players no longer finds the destroyed hero.
    WorldSimulation::FireEvent(PlayerDestroyed(wasMain));
}

void PlayersController::DestroyPlayers() {
    // The references are needed to reach the objects, so they are reset only after both destroy
    // calls.
    if (mainPlayer_) engine::Destroy(&mainPlayer_->gameObject());
    if (secondPlayer_) engine::Destroy(&secondPlayer_->gameObject());
    mainPlayer_.Reset();
    secondPlayer_.Reset();
    for (auto& bubble : _spawnedBubbles)
        if (bubble) engine::Destroy(&bubble->gameObject());
    _spawnedBubbles.clear();
}

// Reaches only the heroes present now; one spawned later does not take over the freeze.
void PlayersController::FreezePlayers(bool freeze) {
    if (mainPlayer_) mainPlayer_->SetFreeze(freeze);
    if (secondPlayer_) secondPlayer_->SetFreeze(freeze);
}

bool PlayersController::AnyPlayerAlive() const { return IsAliveHero(mainPlayer_.get()) || IsAliveHero(secondPlayer_.get()); }

// The first player's hero wins when both are alive.
engine::Transform* PlayersController::CurrentAlivePlayer() const {
    if (IsAliveHero(mainPlayer_.get())) return &mainPlayer_->transform();
    if (IsAliveHero(secondPlayer_.get())) return &secondPlayer_->transform();
    return nullptr;
}

// A hero that is dead but not yet destroyed is still listed; callers that need a living one use
// CurrentAlivePlayer.
std::vector<engine::Transform*> PlayersController::PlayersTransforms() const {
    std::vector<engine::Transform*> out;
    if (mainPlayer_) out.push_back(&mainPlayer_->transform());
    if (secondPlayer_) out.push_back(&secondPlayer_->transform());
    return out;
}

// On failure the position is zeroed, so the caller is not left with an old value. Whether the hero
// is alive is not asked.
bool PlayersController::TryGetMainPlayerPosition(engine::Vec3& position) const {
    if (!mainPlayer_) {
        position = {};
        return false;
    }
    position = mainPlayer_->transform().position();
    return true;
}

}  // namespace Game::CoreSystems
