/*
 * Stores three yes-or-no answers as the integers 1 and 0 and reads them from the preferences at
 * each query, so nothing is cached here.
 */
#include "services/gdpr/GDPRConsents.h"

#include "engine/core/Prefs.h"

namespace Brightloom::GDPR {
namespace {
bool IsOne(const char* key) { return engine::Prefs::HasKey(key) && engine::Prefs::GetInt(key, 0) == 1; }
}  // namespace

bool GDPRConsents::IsAnalyticsConsent() { return IsOne(AnalyticsKey); }
bool GDPRConsents::IsAdvertisementConsent() { return IsOne(AdvertisementKey); }
bool GDPRConsents::IsPlayerInAppropriateAge() { return IsOne(AppropriateAgeKey); }

// Looks at presence, not value: a stored refusal counts as an answer.
bool GDPRConsents::AllStored() {
    return engine::Prefs::HasKey(AnalyticsKey) && engine::Prefs::HasKey(AdvertisementKey) &&
           engine::Prefs::HasKey(AppropriateAgeKey);
}

// A no is written as 0 rather than left out, so that AllStored turns true; one Save follows the
// three.
void GDPRConsents::Store(bool analytics, bool advertisement, bool appropriateAge) {
    engine::Prefs::SetInt(AnalyticsKey, analytics ? 1 : 0);
    engine::Prefs::SetInt(AdvertisementKey, advertisement ? 1 : 0);
    engine::Prefs::SetInt(AppropriateAgeKey, appropriateAge ? 1 : 0);
    engine::Prefs::Save();
}

}  // namespace Brightloom::GDPR
