#pragma once
// A string-keyed store of animation parameters. Triggers live for the rest of the frame in which
// they were set.

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Behaviour.h"

namespace Game::Gameplay::Characters {

class CharacterAnimator : public engine::Behaviour {
public:
    void SetFloat(const std::string& key, float value) { _floats[key] = value; }
    void SetInteger(const std::string& key, int value) { _integers[key] = value; }
    void SetBoolean(const std::string& key, bool value) { _booleans[key] = value; }
    // 0, 0 and false for a key never set.
    float GetFloat(const std::string& key) const;
    int GetInteger(const std::string& key) const;
    bool GetBoolean(const std::string& key) const;

    void SetTrigger(const std::string& key);
    bool GetTrigger(const std::string& key) const;

private:
    std::unordered_map<std::string, float> _floats;
    std::unordered_map<std::string, int> _integers;
    std::unordered_map<std::string, bool> _booleans;
    // Stamped with the frame they belong to, so they empty themselves whether or not this
    // component still runs when the frame ends.
    mutable std::vector<std::string> _triggers;
    mutable int64_t _triggersFrame = -1;

    void DropStaleTriggers() const;
};

}  // namespace Game::Gameplay::Characters
