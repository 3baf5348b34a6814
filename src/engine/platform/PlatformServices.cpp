/*
 * Supplies the default implementation of each service and passes the per-frame update on to them.
 * Get picks a MakeDefault overload by the slot's interface type and calls it only when the slot is
 * null, so a default is built on first use and stays until the slot is set or reset. Update skips
 * slots that are still empty: a service nobody has asked for is neither created nor updated.
 */
#include "engine/platform/PlatformServices.h"

#include "engine/platform/RecordingAdMediation.h"
#include "engine/platform/RecordingAnalytics.h"
#include "engine/platform/RecordingEngineAdNetwork.h"
#include "engine/platform/RecordingEngineOnlineServices.h"
#include "engine/platform/RecordingGameServices.h"
#include "engine/platform/RecordingInstallAttribution.h"
#include "engine/platform/RecordingLocalNotifications.h"
#include "engine/platform/RecordingNativeDialogs.h"
#include "engine/platform/RecordingSocialNetwork.h"
#include "engine/platform/SystemLocale.h"

namespace engine::platform {

// clang-format off
void PlatformServices::MakeDefault(std::shared_ptr<IGameServices>& slot) { slot = std::make_shared<RecordingGameServices>(); }
void PlatformServices::MakeDefault(std::shared_ptr<ILocalNotifications>& slot) { slot = std::make_shared<RecordingLocalNotifications>(); }
// FromEnvironment runs when the slot is filled, not on each Get.
void PlatformServices::MakeDefault(std::shared_ptr<ILocale>& slot) { slot = std::make_shared<SystemLocale>(SystemLocale::FromEnvironment()); }
void PlatformServices::MakeDefault(std::shared_ptr<INativeDialogs>& slot) { slot = std::make_shared<RecordingNativeDialogs>(); }
void PlatformServices::MakeDefault(std::shared_ptr<IAdMediation>& slot) { slot = std::make_shared<RecordingAdMediation>(); }
void PlatformServices::MakeDefault(std::shared_ptr<IEngineAdNetwork>& slot) { slot = std::make_shared<RecordingEngineAdNetwork>(); }
void PlatformServices::MakeDefault(std::shared_ptr<IAnalytics>& slot) { slot = std::make_shared<RecordingAnalytics>(); }
void PlatformServices::MakeDefault(std::shared_ptr<IInstallAttribution>& slot) { slot = std::make_shared<RecordingInstallAttribution>(); }
void PlatformServices::MakeDefault(std::shared_ptr<ISocialNetwork>& slot) { slot = std::make_shared<RecordingSocialNetwork>(); }
void PlatformServices::MakeDefault(std::shared_ptr<IEngineOnlineServices>& slot) { slot = std::make_shared<RecordingEngineOnlineServices>(); }
// clang-format on

void PlatformServices::Update() {
    // A copy: an answer may replace a service while it is being updated.
    Slots current = slots_;
    // The fold visits the slots from left to right. A service put in place during this pass gets
    // its first Update on the next call, while the copy keeps the replaced one alive until the
    // pass ends.
    std::apply([](auto&... service) { ((service ? service->Update() : void()), ...); }, current);
}

}  // namespace engine::platform
