/*
 * Answers each request with the same error line in the log; the arguments are dropped and no
 * button index is reported back, so a waiting handler hears nothing.
 */
#include "services/native_dialogs/MessagesPlatformNull.h"

#include "engine/core/Log.h"

namespace NativeMessages {

namespace {
void NotSupported() { engine::Log::Error("Native Messages not supported on this platform!"); }
}  // namespace

void MessagesPlatformNull::ShowDialog(const std::string&, const std::string&, const std::string&, const std::string&) {
    NotSupported();
}

void MessagesPlatformNull::ShowMessage(const std::string&, const std::string&, const std::string&) { NotSupported(); }

void MessagesPlatformNull::HideAllPopUps() { NotSupported(); }

}  // namespace NativeMessages
