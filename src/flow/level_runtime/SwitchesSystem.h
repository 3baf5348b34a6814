#pragma once
// Named switches that buttons and levers turn on and off, their subscribers, and the record of
// switch states that outlives a respawn: cleared at a fresh level start, re-applied when the level
// is built again.

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/SceneManager.h"

namespace Game::Gameplay {

class SwitchesSystem : public engine::Behaviour {
public:
    struct Subscriber {
        std::string SwitchId;
        std::function<void()> EnableCallback;
        std::function<void()> DisableCallback;
        bool UnSubscribeOnEnableCallback = false;
        bool UnSubscribeOnDisableCallback = false;
        // Tells a subscriber apart from one added later in its place during a walk.
        unsigned Serial = 0;
    };

    SwitchesSystem() { _subscribers.reserve(128); }

    void EnableSwitch(const std::string& id) { SetSwitch(id, true); }
    void DisableSwitch(const std::string& id) { SetSwitch(id, false); }
    // A new subscriber hears only later changes.
    void Subscribe(const std::string& id, std::function<void()> enableCallback, std::function<void()> disableCallback,
                   bool unSubscribeOnEnable, bool unSubscribeOnDisable);
    void UnSubscribeAll() { _subscribers.clear(); }

    void ClearSavedState() { _switchesStates.clear(); }
    // False for an id never recorded.
    bool GetSavedState(const std::string& id) const;
    // Enables every switch recorded as on, in the order the ids were first recorded.
    void RestoreSwitchesState();

    size_t SubscribersCount() const { return _subscribers.size(); }

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void SetSwitch(const std::string& id, bool on);
    // Subscribers belong to the level scene they came with.
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);

    // Kept in first-recorded order, which the restore follows.
    std::vector<std::pair<std::string, bool>> _switchesStates;
    std::vector<Subscriber> _subscribers;
    unsigned nextSerial_ = 0;
    bool _unSubscribeAllOnSceneLoad = true;
};

}  // namespace Game::Gameplay
