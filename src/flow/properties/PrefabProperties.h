#pragma once
// The property bag of a placeable level object: ordered typed entries that configure one placed
// object. Templates carry their keys and defaults; at play time the level builder replaces the
// entries by those its file stores, and the object reads each key with a default of its own.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Sprite.h"
#include "flow/properties/PrefabPropertiesKeyValue.h"

namespace Game::Gameplay::Common {

class PrefabProperties : public engine::Component {
public:
    using KeyValue = PrefabPropertiesKeyValue;

    // Lookups by exact key; the first entry with the key wins.
    KeyValue* GetEntry(std::string_view key) const;
    KeyValue* GetKeyValue(std::string_view key) const { return GetEntry(key); }

    // Typed reads, each with the caller's default for a missing key.
    std::optional<std::string> GetStringValue(std::string_view key, std::optional<std::string> defaultValue) const;
    int32_t GetIntegerValue(std::string_view key, int32_t defaultValue) const;
    float GetFloatValue(std::string_view key, float defaultValue) const;
    bool GetBooleanValue(std::string_view key, bool defaultValue) const;

    // A new list of the same (shared) entries, in order.
    std::vector<KeyValuePtr> GetKeyValues() const { return _keyValues; }
    // Takes the given entries as they are, without copying them.
    void SetKeyValues(std::vector<KeyValuePtr> keyValues) { _keyValues = std::move(keyValues); }
    // Appends an entry unless one with the key exists (whose value and type then stay).
    void AddValueIfDoesntExists(std::string_view key, std::string value, KeyValue::ValueTypes type);

    // The preview pictures of option values, matched to options by SpriteName.
    const std::vector<engine::Ref<engine::render::Sprite>>& Sprites() const { return _sprites; }
    void SetSprites(std::vector<engine::Ref<engine::render::Sprite>> sprites) { _sprites = std::move(sprites); }

    void Fields(engine::FieldVisitor& v) override;

private:
    std::vector<KeyValuePtr> _keyValues;
    std::vector<engine::Ref<engine::render::Sprite>> _sprites;
};

}  // namespace Game::Gameplay::Common
