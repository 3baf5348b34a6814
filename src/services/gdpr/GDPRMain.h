#pragma once
// The consent object's heart: decides the region from the device's country, stores the player's
// three answers (analytics, advertising, old enough) in the stored settings, calls back the start-up
// step waiting for them, and is the one place every outside service asks for them.
//
// The answers are integers 0/1 under "ANALYTICS_CONSENT", "ADVERTISEMENT_CONSENT" and
// "APPROPRIATE_AGE"; a query is true only when its key exists and holds 1.

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class TextAsset;
}  // namespace engine

namespace Brightloom::GDPR {

class GDPRUI;

struct PartnerData {
    std::string PartnerName;
    std::string PartnerPolicyLink;
    bool IsAnalyticsPartner = false;  // false: an advertising partner

    void Fields(engine::FieldVisitor& v);
};

class GDPRMain : public engine::Behaviour {
public:
    static constexpr const char* AnalyticsKey = "ANALYTICS_CONSENT";
    static constexpr const char* AdvertisementKey = "ADVERTISEMENT_CONSENT";
    static constexpr const char* AppropriateAgeKey = "APPROPRIATE_AGE";

    // Shared by every instance: the callback run once the answers are stored, and the pages of the
    // live consent object (none until one exists).
    static inline std::function<void()> _onFilledConsentsAction;
    static inline engine::Ref<GDPRUI> _gdprUi;

    // Designer values.
    bool EnableDebugMessages = false;
    engine::Ref<engine::TextAsset> LocalizationCsv;
    std::string GameName;
    bool ExpressGDPRPopup = false;
    bool AgeControl = false;
    int TargetAge = 13;

    // The device's country is in the EU list; true until the country is known.
    bool IsEUPlayer() const { return isEUPlayer_; }

    // Stored answers.
    static bool IsAnalyticsConsent();
    static bool IsAdvertisementConsent();
    static bool IsPlayerInAppropriateAge();
    // Writes the three answers, in that order, and saves the stored settings.
    static void StoreConsents(bool analytics, bool advertisement, bool appropriateAge);
    // All three answers are stored (the pages need not open again).
    static bool HasAllAnswers();

    // Re-opens page 2 of the live pages for a player old enough to consent; otherwise nothing.
    static void EnableGdprPanel();
    static void SetOnFilledConsentsAction(std::function<void()> callback);
    // Stores the answers, runs and clears the waiting callback, hides the pages. The settings are
    // saved once, after the callback, so the answers and what it stores land in one write.
    void HandleConsents(bool analytics, bool advertisement, bool appropriateAge);

    static bool IsEuropeanUnionMember(std::string_view countryCode);
    std::vector<PartnerData> GetPartnersDataList() const { return _partnersData; }

    // Tracking-authorisation hooks; nothing calls them on this game's platforms.
    void HandleATTPopup() {}
    bool CanHandleATTPopup() const { return false; }
    engine::Routine WaitForATTData();

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;

private:
    void CheckCountry();
    static bool HasAnswer(const char* key);
    static void SetAnswers(bool analytics, bool advertisement, bool appropriateAge);

    std::vector<PartnerData> _partnersData;
    bool isEUPlayer_ = true;
};

}  // namespace Brightloom::GDPR
