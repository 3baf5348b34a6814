#include "services/native_dialogs/MessagesPlatformFactory.h"

#include "services/native_dialogs/MessagesPlatformDevice.h"

namespace NativeMessages {

// Every platform the game builds for has the engine's dialogs (a stand-in where the device has
// none); MessagesPlatformNull is for a port without them.
std::unique_ptr<IMessagesPlatform> MessagesPlatformFactory::Create() { return std::make_unique<MessagesPlatformDevice>(); }

}  // namespace NativeMessages
