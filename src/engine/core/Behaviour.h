#pragma once
// A behaviour: a component with an enabled flag, the engine's callbacks and routines.
//
// Order for an object that is created or instantiated active: Awake then OnEnable for each
// component at once; the creation hooks (injection) run next; the scene-loaded notification comes
// after that for scene loads; Start runs before the behaviour's first Update or FixedUpdate.
// An exception from any callback is caught and logged, and the frame goes on.

#include <cstdint>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {

class Collider2D;
struct Collision2D;

class Behaviour : public Component {
public:
    ~Behaviour() override;

    bool enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool isActiveAndEnabled() const;

    // Routines owned by this behaviour.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    bool IsRoutineRunning(RoutineHandle handle) const;

    // Calls a registered method by name after a delay (game time), as designer data asks.
    void Invoke(std::string_view method, float delaySeconds);
    void CancelInvoke();

    // Lifecycle.
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}

    // Physics contacts (raised by engine/physics).
    virtual void OnTriggerEnter2D(Collider2D& other) {}
    virtual void OnTriggerStay2D(Collider2D& other) {}
    virtual void OnTriggerExit2D(Collider2D& other) {}
    virtual void OnCollisionEnter2D(const Collision2D& collision) {}
    virtual void OnCollisionStay2D(const Collision2D& collision) {}
    virtual void OnCollisionExit2D(const Collision2D& collision) {}

    // Application.
    virtual void OnApplicationPause(bool paused) {}
    virtual void OnApplicationFocus(bool focused) {}
    virtual void OnApplicationQuit() {}

    bool HasAwoken() const { return awoken_; }
    bool HasStarted() const { return started_; }

protected:
    Behaviour() = default;

private:
    friend class ObjectLifetime;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enabledCalled_ = false;  // OnEnable ran and OnDisable has not
    bool startQueued_ = false;
    int32_t activeIndex_ = -1;  // slot in the engine's list of active behaviours
};

}  // namespace engine
