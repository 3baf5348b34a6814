/*
 * Builds the platform and its events object on demand and hands out the platform.
 */
#include "services/native_dialogs/Messages.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "services/native_dialogs/MessagesPlatformFactory.h"
#include "services/native_dialogs/NativeMessagesEvents.h"

namespace NativeMessages {

IMessagesPlatform& Messages::Instance() {
    if (!platform_) platform_ = MessagesPlatformFactory::Create();
    // Checked apart from the platform, because the scene object can be destroyed while the
    // platform lives on.
    if (!events_) {
        auto& go = engine::GameObject::Create("NativeMessages");
        events_.Reset(&go.AddComponent<NativeMessagesEvents>());
        engine::DontDestroyOnLoad(go);
    }
    return *platform_;
}

void Messages::Reset() {
    platform_.reset();
    events_.Reset(nullptr);
}

}  // namespace NativeMessages
