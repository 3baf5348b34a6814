#include "services/native_dialogs/NativeMessagesEvents.h"

#include <charconv>
#include <cstdint>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"

namespace NativeMessages {

WOODHEW_TYPE(NativeMessagesEvents, "NativeMessages.NativeMessagesEvents") {
    type.Method("OnDialogPopUpCallBack", &NativeMessagesEvents::OnDialogPopUpCallBack);
}

void NativeMessagesEvents::OnDialogPopUpCallBack(std::string buttonIndex) {
    engine::Log::Info("BUTTON PRESSED: " + buttonIndex);
    const std::optional<int> index = ParseButtonIndex(buttonIndex);
    if (!index) return;  // the handlers wait for a report they can read
    // Taken out before the raise: a handler that subscribes meanwhile (to hear a follow-up dialog)
    // is kept for the next report instead of being cleared with the ones that heard this one.
    engine::Event<int> heard = std::exchange(OnDialogPopUpButtonPressed, {});
    heard.Invoke(*index);
}

std::optional<int> NativeMessagesEvents::ParseButtonIndex(std::string_view text) {
    auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && isSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back())) text.remove_suffix(1);
    if (text.size() > 1 && text.front() == '+' && text[1] != '-') text.remove_prefix(1);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
    return value;
}

}  // namespace NativeMessages
