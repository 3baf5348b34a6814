/*
 * Every change of a switch goes through SetSwitch, which records the state under the id and then
 * calls the matching callback of each subscriber to that id. RestoreSwitchesState sends the ids
 * recorded as on down the same path. A scene load can drop the subscribers but leaves the record,
 * so a new level's objects must subscribe before the restore to hear it.
 */
#include "flow/level_runtime/SwitchesSystem.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay {

WOODHEW_TYPE(SwitchesSystem, "Game.Gameplay.SwitchesSystem") {}

void SwitchesSystem::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_unSubscribeAllOnSceneLoad", _unSubscribeAllOnSceneLoad);
}

void SwitchesSystem::OnEnable() { engine::SceneManager::Get().sceneLoaded += {this, &SwitchesSystem::OnSceneLoaded}; }

void SwitchesSystem::OnDisable() { engine::SceneManager::Get().sceneLoaded -= {this, &SwitchesSystem::OnSceneLoaded}; }

void SwitchesSystem::OnSceneLoaded(engine::Scene&, engine::LoadSceneMode) {
    if (_unSubscribeAllOnSceneLoad) UnSubscribeAll();
}

void SwitchesSystem::Subscribe(const std::string& id, std::function<void()> enableCallback,
                               std::function<void()> disableCallback, bool unSubscribeOnEnable,
                               bool unSubscribeOnDisable) {
    _subscribers.push_back(
        {id, std::move(enableCallback), std::move(disableCallback), unSubscribeOnEnable, unSubscribeOnDisable,
         nextSerial_++});
}

bool SwitchesSystem::GetSavedState(const std::string& id) const {
    for (const auto& [recorded, on] : _switchesStates)
        if (recorded == id) return on;
    return false;
}

void SwitchesSystem::RestoreSwitchesState() {
    // A copy: an enable callback may switch others and so change the record.
    const auto recorded = _switchesStates;
    // Ids recorded as off are passed over, so their disable callbacks do not run on a restore.
    for (const auto& [id, on] : recorded)
        if (on) EnableSwitch(id);
}

// There is no test for a real change: setting a switch to the state it already has calls its
// subscribers again.
void SwitchesSystem::SetSwitch(const std::string& id, bool on) {
    bool found = false;
    for (auto& [recorded, state] : _switchesStates)
        if (recorded == id) {
            state = on;
            found = true;
            break;
        }
    if (!found) _switchesStates.emplace_back(id, on);

    // Last subscriber first, over the subscribers present when the walk began: callbacks may
    // subscribe, unsubscribe or switch, and a subscriber is then neither skipped nor called twice.
    std::vector<unsigned> walk;
    for (size_t i = _subscribers.size(); i-- > 0;)
        if (_subscribers[i].SwitchId == id) walk.push_back(_subscribers[i].Serial);
    for (unsigned serial : walk) {
        auto it = std::find_if(_subscribers.begin(), _subscribers.end(),
                               [serial](const Subscriber& s) { return s.Serial == serial; });
        if (it == _subscribers.end()) continue;
        // The callback is copied and a one-time entry erased before the call. The callback may
        // grow or clear the list, which would leave the iterator dangling, and if it sets the same
        // switch again a one-time subscriber is not called twice.
        std::function<void()> callback = on ? it->EnableCallback : it->DisableCallback;
        if (on ? it->UnSubscribeOnEnableCallback : it->UnSubscribeOnDisableCallback) _subscribers.erase(it);
        if (callback) callback();
    }
}

}  // namespace Game::Gameplay
