/*
 * Records each call and updates the consent and connection flags at once, with no queue in
 * between.
 */
#include "engine/platform/RecordingInstallAttribution.h"

namespace engine::platform {

void RecordingInstallAttribution::SetAppStoreType(AppStoreType store) {
    // A store type other than the two named is recorded as "Other".
    const char* name = store == AppStoreType::GooglePlay ? "GooglePlay"
                       : store == AppStoreType::AppStore ? "AppStore"
                                                         : "Other";
    Record("SetAppStoreType", name);
}

void RecordingInstallAttribution::OptIn() {
    Record("OptIn");
    optedIn_ = true;
}

void RecordingInstallAttribution::OptOut() {
    Record("OptOut");
    optedIn_ = false;
}

void RecordingInstallAttribution::Connect() {
    Record("Connect");
    // OptOut does not clear this: consent and connection are independent.
    connected_ = true;
}

}  // namespace engine::platform
