#include "flow/level_runtime/SwitchesSystem.h"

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
        {id, std::move(enableCallback), std::move(disableCallback), unSubscribeOnEnable, unSubscribeOnDisable});
}

bool SwitchesSystem::GetSavedState(const std::string& id) const {
    for (const auto& [recorded, on] : _switchesStates)
        if (recorded == id) return on;
    return false;
}

void SwitchesSystem::RestoreSwitchesState() {
    // A copy: an enable callback may switch others and so change the record.
    const auto recorded = _switchesStates;
    for (const auto& [id, on] : recorded)
        if (on) EnableSwitch(id);
}

void SwitchesSystem::SetSwitch(const std::string& id, bool on) {
    bool found = false;
    for (auto& [recorded, state] : _switchesStates)
        if (recorded == id) {
            state = on;
            found = true;
            break;
        }
    if (!found) _switchesStates.emplace_back(id, on);

    // Last subscriber first; a callback that subscribes adds behind the walk.
    for (size_t i = _subscribers.size(); i-- > 0;) {
        if (i >= _subscribers.size() || _subscribers[i].SwitchId != id) continue;
        std::function<void()> callback = on ? _subscribers[i].EnableCallback : _subscribers[i].DisableCallback;
        const bool unsubscribe = on ? _subscribers[i].UnSubscribeOnEnableCallback : _subscribers[i].UnSubscribeOnDisableCallback;
        if (unsubscribe) _subscribers.erase(_subscribers.begin() + static_cast<std::ptrdiff_t>(i));
        if (callback) callback();
    }
}

}  // namespace Game::Gameplay
