#pragma once
// Where the game reaches the message boxes: Messages::Instance().ShowDialog(...). The platform is
// made on first use, and with it a scene object "NativeMessages" (kept across scene loads) whose
// events component hears the pressed buttons; that object is made again if it was destroyed.

#include <memory>

#include "engine/core/Ref.h"
#include "services/native_dialogs/IMessagesPlatform.h"

namespace NativeMessages {

class NativeMessagesEvents;

class Messages {
public:
    static IMessagesPlatform& Instance();
    // The events component, or none before the first Instance (or after its object was destroyed).
    static NativeMessagesEvents* Events() { return events_.get(); }
    // Forgets the platform and the events object (tests; a fresh run).
    static void Reset();

private:
    static inline std::unique_ptr<IMessagesPlatform> platform_;
    static inline engine::Ref<NativeMessagesEvents> events_;
};

}  // namespace NativeMessages
