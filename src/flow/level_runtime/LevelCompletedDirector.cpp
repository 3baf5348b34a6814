/*
 * Turns a player's arrival at the finish into the completion of the level. While enabled, the
 * component listens for PlayerArrivedAtFinishedArea; ProcessEvent starts the Complete routine,
 * which plays the jingle, releases the camera, tells the heroes, waits and then fires
 * LevelCompleted.
 */
#include "flow/level_runtime/LevelCompletedDirector.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeRegistry.h"
#include "flow/cameras/VirtualCameraGameplay.h"
#include "flow/cameras/VirtualCamerasManager.h"
#include "flow/level_core/PlayerArrivedAtFinishedArea.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/LevelCompleted.h"
#include "hero/woodhew/WoodhewCharacterController.h"
#include "hero/woodhew/WoodhewHealth.h"

namespace Game::Gameplay {

using LevelCore::PlayerArrivedAtFinishedArea;
using WorldEvents::WorldSimulation;

WOODHEW_TYPE(LevelCompletedDirector, "Game.Gameplay.LevelCompletedDirector") {}

void LevelCompletedDirector::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_jingleAudioSource", _jingleAudioSource);
}

void LevelCompletedDirector::InjectDependencies(engine::di::Injector& in) {
    // A level scene built without "Main" (tools, tests) has no cameras to let go of.
    in.Optional(_virtualCamerasManager);
}

void LevelCompletedDirector::OnEnable() { WorldSimulation::RegisterListener<PlayerArrivedAtFinishedArea>(this); }

void LevelCompletedDirector::OnDisable() { WorldSimulation::UnRegisterListener<PlayerArrivedAtFinishedArea>(this); }

// The wait is the clip's length less JingleTail, never below zero. If the tail were 2 seconds, a
// clip of 5 would wait 3 and a clip of 1 would not wait at all. No audio source or no clip also
// gives 0.
float LevelCompletedDirector::CompletionDelay() const {
    const auto* jingle = _jingleAudioSource.get();
    const auto* clip = jingle ? jingle->clip() : nullptr;
    return clip ? std::max(0.0f, clip->length() - JingleTail) : 0.0f;
}

void LevelCompletedDirector::ProcessEvent(WorldEvents::IWorldEvent& worldEvent) {
    // Events of other types fall through the cast and are ignored.
    if (auto* arrived = dynamic_cast<PlayerArrivedAtFinishedArea*>(&worldEvent))
        StartRoutine(Complete(arrived->PlayerTransform));
}

// The reference is taken by value, so the routine keeps its own copy after the event is gone.
engine::Routine LevelCompletedDirector::Complete(engine::Ref<engine::Transform> arriving) {
    using Hero = Characters::Woodhew::WoodhewCharacterController;
    if (auto* jingle = _jingleAudioSource.get()) jingle->Play();
    if (_virtualCamerasManager)
        if (auto* camera = _virtualCamerasManager->GetVirtualCamera<Cameras::VirtualCameraGameplay>())
            camera->ClearPlayers();

    // Stays null when the arriving object is gone or has no hero controller; the loop below then
    // treats each hero as the other one and passes false.
    Hero* arrivingHero = arriving ? arriving->gameObject().GetComponent<Hero>() : nullptr;
    if (arrivingHero) arrivingHero->OnLevelCompleted(true);
    // The other hero, whichever player arrived; the heroes are the objects with a hero health.
    for (auto* health : Characters::Woodhew::WoodhewHealth::Healths())
        if (Hero* other = health->gameObject().GetComponent<Hero>(); other && other != arrivingHero)
            other->OnLevelCompleted(false);

    const float delay = CompletionDelay();
    // With no delay the routine does not suspend, and LevelCompleted fires in the same run, after
    // the heroes have been told.
    if (delay > 0) co_await engine::WaitSeconds(delay);
    WorldSimulation::FireEvent<WorldEvents::Events::LevelCompleted>();
}

}  // namespace Game::Gameplay
