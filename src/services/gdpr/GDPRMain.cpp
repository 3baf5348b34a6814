/*
 * Ties the consent pages to the stored answers. Awake finds the pages, works out the region and
 * opens the pages if a consent is missing; Start then calls the waiting step when all the answers
 * are already stored. Otherwise the pages end in HandleConsents, which sets the answers, runs that
 * step and saves. The callback and the page reference are static, so other code can set the one
 * and re-open the other without holding an instance.
 */
#include "services/gdpr/GDPRMain.h"

#include <exception>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefs.h"
#include "engine/core/TextAsset.h"
#include "engine/platform/PlatformServices.h"
#include "services/gdpr/GDPRUI.h"

namespace Brightloom::GDPR {

WOODHEW_TYPE(GDPRMain, "Brightloom.GDPR.GDPRMain") {}

void PartnerData::Fields(engine::FieldVisitor& v) {
    v.Field("PartnerName", PartnerName);
    v.Field("PartnerPolicyLink", PartnerPolicyLink);
    v.Field("IsAnalyticsPartner", IsAnalyticsPartner);
}

void GDPRMain::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("EnableDebugMessages", EnableDebugMessages);
    v.Field("LocalizationCsv", LocalizationCsv);
    v.Field("GameName", GameName);
    v.Field("ExpressGDPRPopup", ExpressGDPRPopup);
    v.Field("AgeControl", AgeControl);
    v.Field("TargetAge", TargetAge);
    v.Field("_partnersData", _partnersData);
}

// --- stored answers ---

bool GDPRMain::HasAnswer(const char* key) { return engine::Prefs::HasKey(key); }

// False means either a refusal or no answer yet; HasAllAnswers tells whether the answers exist.
bool GDPRMain::IsAnalyticsConsent() { return HasAnswer(AnalyticsKey) && engine::Prefs::GetInt(AnalyticsKey) == 1; }

bool GDPRMain::IsAdvertisementConsent() {
    return HasAnswer(AdvertisementKey) && engine::Prefs::GetInt(AdvertisementKey) == 1;
}

bool GDPRMain::IsPlayerInAppropriateAge() {
    return HasAnswer(AppropriateAgeKey) && engine::Prefs::GetInt(AppropriateAgeKey) == 1;
}

void GDPRMain::StoreConsents(bool analytics, bool advertisement, bool appropriateAge) {
    SetAnswers(analytics, advertisement, appropriateAge);
    engine::Prefs::Save();
}

// Sets the values without saving, so each caller picks the moment of its own Prefs::Save.
void GDPRMain::SetAnswers(bool analytics, bool advertisement, bool appropriateAge) {
    engine::Prefs::SetInt(AnalyticsKey, analytics ? 1 : 0);
    engine::Prefs::SetInt(AdvertisementKey, advertisement ? 1 : 0);
    engine::Prefs::SetInt(AppropriateAgeKey, appropriateAge ? 1 : 0);
}

// --- the flow ---

void GDPRMain::EnableGdprPanel() {
    if (!IsPlayerInAppropriateAge()) return;
    if (GDPRUI* ui = _gdprUi.get()) ui->EnableGdprPanel(true);
}

// There is one slot, so a later call replaces the earlier callback. Setting it runs nothing: Start
// or HandleConsents does that.
void GDPRMain::SetOnFilledConsentsAction(std::function<void()> callback) {
    _onFilledConsentsAction = std::move(callback);
}

void GDPRMain::HandleConsents(bool analytics, bool advertisement, bool appropriateAge) {
    // Set before the callback runs, so that its consent queries already see the new answers.
    SetAnswers(analytics, advertisement, appropriateAge);
    // Taken out before it runs: a callback that sets a new one must not free itself mid-call.
    auto callback = std::move(_onFilledConsentsAction);
    // A moved-from std::function has an unspecified value, so it is emptied by hand, and before
    // the call, so that a callback set during the call survives.
    _onFilledConsentsAction = nullptr;
    if (callback) callback();
    // One write for the answers and the intro's marker: a kill between two writes would leave
    // answers without the marker.
    engine::Prefs::Save();
    // The pages are found by position: they must stay under the first child of this object.
    if (transform().childCount() > 0) transform().GetChild(0)->gameObject().SetActive(false);
    auto word = [](bool b) { return b ? "True" : "False"; };
    engine::Log::Warning(std::string("GDPR: APPROPRIATE_AGE: ") + word(IsPlayerInAppropriateAge()));
    engine::Log::Warning(std::string("GDPR: ADVERTISEMENT_CONSENT: ") + word(IsAdvertisementConsent()));
    engine::Log::Warning(std::string("GDPR: ANALYTICS_CONSENT: ") + word(IsAnalyticsConsent()));
}

bool GDPRMain::IsEuropeanUnionMember(std::string_view countryCode) {
    static constexpr std::string_view kMembers[] = {"AT", "BE", "BG", "HR", "CY", "CZ", "DK", "EE", "FI",
                                                    "FR", "GR", "ES", "NL", "IE", "LT", "LU", "MT", "DE",
                                                    "PL", "PT", "RO", "SE", "SK", "SI", "HU", "IT", "LV"};
    // The match is exact and case-sensitive: "DE" is a member, "de" is not.
    for (auto member : kMembers)
        if (member == countryCode) return true;
    return false;
}

engine::Routine GDPRMain::WaitForATTData() { co_await engine::NextFrame(); }

// --- lifecycle ---

void GDPRMain::Awake() {
    GDPRUI* ui = gameObject().GetComponentInChildren<GDPRUI>(true);
    _gdprUi.Reset(ui);
    // Must come before the pages open, because they choose their age limit by IsEUPlayer.
    CheckCountry();
    if (ui && (!HasAnswer(AnalyticsKey) || !HasAnswer(AdvertisementKey))) ui->EnableGdprPanel(false);
}

bool GDPRMain::HasAllAnswers() {
    return HasAnswer(AnalyticsKey) && HasAnswer(AdvertisementKey) && HasAnswer(AppropriateAgeKey);
}

void GDPRMain::Start() {
    if (!HasAllAnswers()) return;
    // A copy runs, so that the callback may replace itself.
    if (auto callback = _onFilledConsentsAction) callback();
}

void GDPRMain::CheckCountry() {
    try {
        std::string code = engine::platform::PlatformServices::Get<engine::platform::ILocale>().CountryCode();
        isEUPlayer_ = IsEuropeanUnionMember(code);
        engine::Log::Info("GDPR established country: " + code);
    } catch (const std::exception& e) {
        // An unreadable country gets the stricter side: in GDPRUI the age limit is then 16 instead
        // of 13.
        isEUPlayer_ = true;
        engine::Log::Error(std::string("GDPR: the device's country cannot be read (") + e.what() +
                           "); the EU rules apply");
    }
}

}  // namespace Brightloom::GDPR
