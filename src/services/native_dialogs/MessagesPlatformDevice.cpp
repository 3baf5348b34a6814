/*
 * Forwards the message-box calls to the platform's INativeDialogs service. The two calls that show
 * a box also pass Report, which hands the pressed button's index to the events component as
 * decimal text, so the first button arrives as "0".
 */
#include "services/native_dialogs/MessagesPlatformDevice.h"

#include "engine/platform/PlatformServices.h"
#include "services/native_dialogs/Messages.h"
#include "services/native_dialogs/NativeMessagesEvents.h"

namespace NativeMessages {

using engine::platform::INativeDialogs;
using engine::platform::PlatformServices;

void MessagesPlatformDevice::ShowDialog(const std::string& title, const std::string& message, const std::string& yes,
                                        const std::string& no) {
    PlatformServices::Get<INativeDialogs>().ShowDialog(title, message, yes, no, &Report);
}

void MessagesPlatformDevice::ShowMessage(const std::string& title, const std::string& message,
                                         const std::string& ok) {
    PlatformServices::Get<INativeDialogs>().ShowMessage(title, message, ok, &Report);
}

void MessagesPlatformDevice::HideAllPopUps() { PlatformServices::Get<INativeDialogs>().HideAllPopUps(); }

// Passed as a plain function pointer, so it carries no object and reaches the events component
// through the static Messages class.
void MessagesPlatformDevice::Report(int buttonIndex) {
    // Through Instance, so that a scene load that took the events object makes a new one.
    Messages::Instance();
    if (NativeMessagesEvents* events = Messages::Events()) events->OnDialogPopUpCallBack(std::to_string(buttonIndex));
}

}  // namespace NativeMessages
