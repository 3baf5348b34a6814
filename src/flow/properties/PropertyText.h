#pragma once
// The one text encoding of property values, the same on every device whatever its language:
// numbers are written in the invariant form and read leniently, and a read never fails.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Game::Gameplay::Common {

class PropertyText {
public:
    // Reads: 0 (or false) for text that does not parse.
    static int32_t ReadInteger(std::string_view text);
    static float ReadFloat(std::string_view text);
    static bool ReadBoolean(std::string_view text);
    // The same reads, empty for text that does not parse (a Boolean is "true" or "false" in any case).
    static std::optional<int32_t> TryReadInteger(std::string_view text);
    static std::optional<float> TryReadFloat(std::string_view text);
    static std::optional<bool> TryReadBoolean(std::string_view text);

    // Writes: "-12", "0.3333333", "1.5E+07", "True".
    static std::string WriteInteger(int32_t value);
    static std::string WriteFloat(float value);
    static std::string WriteBoolean(bool value);
};

}  // namespace Game::Gameplay::Common
