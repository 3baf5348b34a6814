/*
 * Listens for the world event of the collected letters and pays out: sound, overlays, healing, an
 * extra life and, if configured, an arcade machine falling near the hero. GiveReward also sets the
 * target that Update steers the transforms in _spawnedRewards towards; SpawnRewardPrefab is what
 * adds to that list. The players controller and camera manager are injected and may be null. Awake
 * starts the listening, and disabling or destroying the object ends it.
 */
#include "level_objects/hewing_letters/HewingLettersRewardSystem.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Objects.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tween.h"
#include "flow/cameras/VirtualCameraGameplay.h"
#include "flow/cameras/VirtualCamerasManager.h"
#include "flow/players/PlayersController.h"
#include "foundation/model/GameModel.h"
#include "foundation/scriptable_values/ScriptableValue.h"
#include "foundation/utils/TransformUtils.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/HewingLettersCollected.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "hero/woodhew/WoodhewHealth.h"
#include "screens/overlays/RewardAnimationController.h"
#include "screens/overlays/WoodhewScreamController.h"

namespace Game::Gameplay::HewingLetters {

namespace {
constexpr float kSpawnSpread = 15;
constexpr float kSpawnAbove = 10;
constexpr float kRayStartAbove = 2;
constexpr float kRayLength = 9999;
constexpr float kArrived = 0.00001f;
constexpr float kLandingShakeTime = 0.2f;
constexpr float kLandingShakePower = 1;
}  // namespace

using WorldEvents::WorldSimulation;
using WorldEvents::Events::HewingLettersCollected;

WOODHEW_TYPE(HewingLettersRewardSystem, "Game.Gameplay.HewingLetters.HewingLettersRewardSystem") {}

void HewingLettersRewardSystem::RewardInfo::Fields(engine::FieldVisitor& v) {
    v.Field("Prefab", Prefab);
    v.Field("Amount", Amount);
}

void HewingLettersRewardSystem::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_rewards", _rewards);
    v.Field("_scoreReward", _scoreReward);
    v.Field("_spawnArcadeMachine", _spawnArcadeMachine);
    v.Field("_arcadeMachinePrefab", _arcadeMachinePrefab);
    v.Field("_flySpeed", _flySpeed);
    v.Field("_rewardAudioSource", _rewardAudioSource);
    v.Field("_groundLayerMask", _groundLayerMask);
    v.Field("_gameModel", _gameModel);
}

// Optional so that a level built without "Main" (tools, tests) still builds.
void HewingLettersRewardSystem::InjectDependencies(engine::di::Injector& in) {
    in.Optional(_playersController);
    in.Optional(_virtualCamerasManager);
}

void HewingLettersRewardSystem::Awake() {
    _spawnedRewards.reserve(64);
    WorldSimulation::RegisterListener<HewingLettersCollected>(this);
    _listening = true;
}

// Disabling and destroying both call this; the flag keeps the second call from unregistering
// again.
void HewingLettersRewardSystem::StopListening() {
    if (_listening) WorldSimulation::UnRegisterListener<HewingLettersCollected>(this);
    _listening = false;
}

void HewingLettersRewardSystem::OnDisable() { StopListening(); }
void HewingLettersRewardSystem::OnDestroy() { StopListening(); }

void HewingLettersRewardSystem::ProcessEvent(WorldEvents::IWorldEvent& worldEvent) {
    // Events arrive through the general interface, so the cast filters out other kinds.
    if (dynamic_cast<HewingLettersCollected*>(&worldEvent)) GiveReward();
}

void HewingLettersRewardSystem::GiveReward() {
    // Looked up before anything is paid out: with no living player the method logs and leaves
    // without sound, healing or life.
    engine::Transform* player = _playersController ? _playersController->CurrentAlivePlayer() : nullptr;
    if (!player) {
        engine::Log::Error("couldn't get player transform");
        return;
    }
    if (auto* sound = _rewardAudioSource.get()) sound->Play();
    UI::WoodhewScreamController::Instance()->Scream();
    UI::RewardAnimationController::Instance()->Show();
    // Empties the list without destroying the objects; rewards from an earlier payout merely stop
    // being steered.
    _spawnedRewards.clear();
    _targetTransform.Reset(player);
    // Goes over both players, not just the living one found above. A missing second player or a
    // hero without health is skipped.
    for (auto* hero : {_playersController->MainPlayer(), _playersController->SecondPlayer()})
        if (auto* health = hero ? hero->Health() : nullptr) health->Heal(kHeal);
    if (auto* model = _gameModel.get(); model && model->Lifes) model->Lifes->SetValue(model->Lifes->Value() + 1);
    if (_spawnArcadeMachine) DropArcadeMachine(*player);
}

void HewingLettersRewardSystem::DropArcadeMachine(engine::Transform& player) {
    const auto* prefab = _arcadeMachinePrefab.get();
    // The cabinet comes last in the payout, so a missing prefab costs just the cabinet; healing
    // and the life are already given.
    if (!prefab) {
        engine::Log::Error("the letters reward has no arcade machine to drop");
        return;
    }
    engine::GameObject& cabinet = engine::Instantiate(*prefab);
    const engine::Vec3 at = player.position();
    // The ray starts 2 above the hero's position and goes straight down, so ground level with that
    // position is still below its start. Just the layers in _groundLayerMask can stop it.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast({at.x, at.y + kRayStartAbove}, {0, -1}, kRayLength,
                                                                 _groundLayerMask);
    // Used when the ray finds no ground: the cabinet then comes to rest 2 above the hero's
    // position, at his depth.
    engine::Vec3 rest{at.x, at.y + kRayStartAbove, at.z};
    if (hit) {
        // The cabinet's lowest drawn pixel stands on the ground.
        const float feet = cabinet.transform().position().y -
                           QTools::Modules::Utils::TransformUtils::GetBounds(cabinet.transform()).min().y;
        // feet is the height of the pivot above the cabinet's lowest point. With the pivot at 0
        // and the lowest point at -1.5 it is 1.5, so ground at 4 puts the pivot at 5.5. Being a
        // difference, it does not depend on where the cabinet was created.
        rest = {hit.point.x, hit.point.y + feet, 0};
    }
    cabinet.transform().SetPosition(rest + engine::Vec3{0, kCabinetDropHeight, 0});
    // The callback runs when the drop ends, and the manager may be destroyed by then. Capturing a
    // Ref by value lets it test for that; it also keeps this object out of the callback.
    engine::Ref<Cameras::VirtualCamerasManager> cameras(_virtualCamerasManager);
    engine::tween::Move(cabinet.transform(), rest, kCabinetDropTime)
        .SetEase(engine::tween::Ease::OutQuad)
        .OnComplete([cameras] {
            auto* camera = cameras ? cameras.get()->GetVirtualCamera<Cameras::VirtualCameraGameplay>() : nullptr;
            if (camera) camera->Shake(kLandingShakeTime, kLandingShakePower);
        });
}

void HewingLettersRewardSystem::SpawnRewardPrefab(const engine::GameObject& prefab, engine::Transform& playerTransform) {
    const engine::Vec3 at = playerTransform.position();
    // A hero at x 20 gets the reward somewhere between 5 and 35, 10 above him.
    const float dx = engine::Random::Default().Range(-kSpawnSpread, kSpawnSpread);
    engine::GameObject& reward =
        engine::Instantiate(prefab, {at.x + dx, at.y + kSpawnAbove, at.z}, engine::Quaternion::Identity());
    if (auto* body = reward.GetComponentInChildren<engine::Rigidbody2D>()) {
        // Update sets the position directly, so the body is made kinematic and weightless;
        // otherwise gravity and collisions would work against the flight.
        body->SetBodyType(engine::RigidbodyType2D::Kinematic);
        body->SetGravityScale(0);
    }
    _spawnedRewards.emplace_back(&reward.transform());
}

void HewingLettersRewardSystem::Update() {
    const auto* target = _targetTransform.get();
    // There is no target before the first payout, and none once the hero's transform is destroyed;
    // the rewards then stay where they are.
    if (!target) return;
    // Read anew each frame, so the rewards follow a moving hero.
    const engine::Vec3 goal = target->position();
    const float step = _flySpeed * engine::Time::DeltaTime();
    for (const auto& reward : _spawnedRewards) {
        auto* t = reward.get();
        // Arrived rewards stay in the list and set off again when the hero moves away. Destroyed
        // ones read as null and are skipped.
        if (!t || engine::Vec3::Distance(t->position(), goal) < kArrived) continue;
        // MoveTowards stops at the goal instead of passing it, so a step longer than the remaining
        // distance lands exactly on the hero.
        t->SetPosition(engine::Vec3::MoveTowards(t->position(), goal, step));
    }
}

}  // namespace Game::Gameplay::HewingLetters
