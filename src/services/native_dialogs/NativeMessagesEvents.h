#pragma once
// Hears the native side's button reports on the "NativeMessages" object. Every handler of
// OnDialogPopUpButtonPressed hears one button press and is gone after it.

#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace NativeMessages {

class NativeMessagesEvents : public engine::Behaviour {
public:
    // The pressed button's index (0 is the first, "yes" button of a dialog).
    static inline engine::Event<int> OnDialogPopUpButtonPressed;

    // Called by the native side, by name, with the index as text.
    void OnDialogPopUpCallBack(std::string buttonIndex);

    // The index in a report: a whole int32, spaces around it and a sign allowed.
    static std::optional<int> ParseButtonIndex(std::string_view text);
};

}  // namespace NativeMessages
