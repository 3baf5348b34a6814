#pragma once
// The end of a finished level: the jingle plays, the camera lets the heroes go and they walk off;
// the jingle's length minus 2 seconds later LevelCompleted is fired. Each arrival at the finish
// starts its own sequence, which cannot be cancelled.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/di/Container.h"
#include "foundation/world_events/IWorldEvent.h"

namespace engine {
class Transform;
}
namespace engine::audio {
class AudioSource;
}
namespace Game::Cameras {
class VirtualCamerasManager;
}

namespace Game::Gameplay {

class LevelCompletedDirector : public engine::Behaviour,
                               public engine::di::IInjectable,
                               public WorldEvents::IWorldEventListener {
public:
    // How long the sequence waits before LevelCompleted: the jingle's length minus 2 seconds, and
    // no wait for a shorter clip or none.
    float CompletionDelay() const;

    void ProcessEvent(WorldEvents::IWorldEvent& worldEvent) override;

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Routine Complete(engine::Ref<engine::Transform> arriving);

    static constexpr float JingleTail = 2.0f;

    engine::Ref<engine::audio::AudioSource> _jingleAudioSource;
    Cameras::VirtualCamerasManager* _virtualCamerasManager = nullptr;
};

}  // namespace Game::Gameplay
