#pragma once
// The three stored consent answers every outside service consults. A query is true only when its
// key exists and holds 1.

#include <functional>

namespace Brightloom::GDPR {

class GDPRConsents {
public:
    static constexpr const char* AnalyticsKey = "ANALYTICS_CONSENT";
    static constexpr const char* AdvertisementKey = "ADVERTISEMENT_CONSENT";
    static constexpr const char* AppropriateAgeKey = "APPROPRIATE_AGE";

    static bool IsAnalyticsConsent();
    static bool IsAdvertisementConsent();
    static bool IsPlayerInAppropriateAge();
    // True when all three answers are stored.
    static bool AllStored();
    static void Store(bool analytics, bool advertisement, bool appropriateAge);
};

}  // namespace Brightloom::GDPR
