#pragma once
// A property text of a level source checked against the type its template declares, and written
// in the one encoding level files hold ("-12", "0.5", "True", an option's index).

#include <optional>
#include <string>
#include <string_view>

#include "flow/properties/PrefabPropertiesKeyValue.h"

namespace levels {

// The text to store, or none with the reason in why.
std::optional<std::string> CheckPropertyText(const Game::Gameplay::Common::PrefabPropertiesKeyValue& declared,
                                             std::string_view text, std::string& why);

}  // namespace levels
