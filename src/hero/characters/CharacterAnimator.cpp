/*
 * Reads of the three value maps share one lookup with a default, while triggers share a list
 * stamped with the frame count. Both trigger methods purge that list before using it, so a trigger
 * set in frame 10 is found by reads in frame 10 and is gone at the first access in frame 11.
 */
#include "hero/characters/CharacterAnimator.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Characters {

WOODHEW_TYPE(CharacterAnimator, "Game.Gameplay.Characters.CharacterAnimator") {}

namespace {
template <class Map>
typename Map::mapped_type Lookup(const Map& map, const std::string& key) {
    // find, unlike operator[], works on a const map and adds no entry for a missing key.
    auto it = map.find(key);
    return it == map.end() ? typename Map::mapped_type{} : it->second;
}
}  // namespace

float CharacterAnimator::GetFloat(const std::string& key) const { return Lookup(_floats, key); }
int CharacterAnimator::GetInteger(const std::string& key) const { return Lookup(_integers, key); }
bool CharacterAnimator::GetBoolean(const std::string& key) const { return Lookup(_booleans, key); }

void CharacterAnimator::DropStaleTriggers() const {
    const auto frame = static_cast<int64_t>(engine::Time::FrameCount());
    if (_triggersFrame == frame) return;
    _triggers.clear();
    _triggersFrame = frame;
}

void CharacterAnimator::SetTrigger(const std::string& key) {
    DropStaleTriggers();
    _triggers.push_back(key);
}

bool CharacterAnimator::GetTrigger(const std::string& key) const {
    DropStaleTriggers();
    return std::find(_triggers.begin(), _triggers.end(), key) != _triggers.end();
}

}  // namespace Game::Gameplay::Characters
