#pragma once
// A placed object's reads of its keys. A missing key gives the caller's default; a text that is not
// of the key's type is refused (the default again) and a value beyond its limit is cut, each with
// one warning naming the object, its position and the key, so a damaged level still builds.

#include <cstdint>
#include <string_view>

namespace engine {
class GameObject;
}

namespace Game::Gameplay::Common {

class PrefabProperties;

class PropertyReader {
public:
    // bag may be null: every key is then missing.
    PropertyReader(const PrefabProperties* bag, const engine::GameObject& owner) : _bag(bag), _owner(owner) {}

    float Float(std::string_view key, float defaultValue) const;
    int32_t Integer(std::string_view key, int32_t defaultValue) const;
    // Cut to at most max.
    int32_t Integer(std::string_view key, int32_t defaultValue, int32_t max) const;
    bool Boolean(std::string_view key, bool defaultValue) const;
    // An option index: one outside 0..count-1 becomes 0.
    int32_t Option(std::string_view key, int32_t defaultValue, int32_t count) const;

    // "'<object>' at (x, y): key \"<key>\" <what>", as a warning.
    void Warn(std::string_view key, std::string_view what) const;

private:
    const PrefabProperties* _bag;
    const engine::GameObject& _owner;
};

}  // namespace Game::Gameplay::Common
