#pragma once
// Makes the message-box platform of the device the game runs on.

#include <memory>

#include "services/native_dialogs/IMessagesPlatform.h"

namespace NativeMessages {

class MessagesPlatformFactory {
public:
    static std::unique_ptr<IMessagesPlatform> Create();
};

}  // namespace NativeMessages
