/*
 * Runs the consent pages. Opening them loads the texts, lists the partners and picks the first
 * page; the handlers then change the two consent values and the age flag kept in this object.
 * Those values reach the stored settings only through GDPRMain::HandleConsents, called on accept
 * or, with ExpressGDPRPopup, straight from the age page. The owning GDPRMain is looked up among
 * the parents at each use, and without one the EU rules apply.
 */
#include "services/gdpr/GDPRUI.h"

#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberFormat.h"
#include "engine/core/Objects.h"
#include "engine/net/Browser.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "services/gdpr/GDPRMain.h"

namespace Brightloom::GDPR {

using engine::ui::Text;

// The designer-wired events find the handlers by these strings, so renaming one here cuts off the
// events that use the old name.
WOODHEW_TYPE(GDPRUI, "Brightloom.GDPR.GDPRUI") {
    type.Method("OnAcceptConsentsClick", &GDPRUI::OnAcceptConsentsClick);
    type.Method("HandleToggleClick", &GDPRUI::HandleToggleClick);
    type.Method("HandleAgeChoice", &GDPRUI::HandleAgeChoice);
    type.Method("OnAgeAccept", &GDPRUI::OnAgeAccept);
    type.Method("OpenUrl", &GDPRUI::OpenUrl);
    type.Method("HandleButtonFocus", &GDPRUI::HandleButtonFocus);
}

void GDPRUI::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_gdprParentPanel", _gdprParentPanel);
    v.Field("_gdpr1Panel", _gdpr1Panel);
    v.Field("_gdpr2Panel", _gdpr2Panel);
    v.Field("_ageControlPanel", _ageControlPanel);
    v.Field("_gdpr1ManageData", _gdpr1ManageData);
    v.Field("_layoutGroup", _layoutGroup);
    v.Field("_partnerElementPrefab", _partnerElementPrefab);
    v.Field("_analyticsPartnersContent", _analyticsPartnersContent);
    v.Field("_advertisementPartnersContent", _advertisementPartnersContent);
    v.Field("_analyticsToggleGroups", _analyticsToggleGroups);
    v.Field("_advertisementToggleGroups", _advertisementToggleGroups);
    v.Field("_ageText", _ageText);
    v.Field("_gdpr1TopText", _gdpr1TopText);
    v.Field("_gdpr1Description", _gdpr1Description);
    v.Field("_gdpr1PolicyPrivacy", _gdpr1PolicyPrivacy);
    v.Field("_gdpr1TermsOfService", _gdpr1TermsOfService);
    v.Field("_gdpr1AcceptButton", _gdpr1AcceptButton);
    v.Field("_gdpr1ManageDataButton", _gdpr1ManageDataButton);
    v.Field("_gdpr2TopText", _gdpr2TopText);
    v.Field("_gdpr2AnalyticsLabel", _gdpr2AnalyticsLabel);
    v.Field("_gdpr2AnalyticsToggleLabel", _gdpr2AnalyticsToggleLabel);
    v.Field("_gdpr2AdvertisementLabel", _gdpr2AdvertisementLabel);
    v.Field("_gdpr2AdvertisementToggleLabel", _gdpr2AdvertisementToggleLabel);
    v.Field("_gdpr2AcceptButton", _gdpr2AcceptButton);
    v.Field("_gdpr2BackButton", _gdpr2BackButton);
    v.Field("_analyticsToggleOn", _analyticsToggleOn);
    v.Field("_advertisementToggleOn", _advertisementToggleOn);
    v.Field("_analyticsToggleOff", _analyticsToggleOff);
    v.Field("_advertisementToggleOff", _advertisementToggleOff);
    v.Field("_ageChoiceLabel", _ageChoiceLabel);
    v.Field("_ageControlOkButton", _ageControlOkButton);
    v.Field("_gdpr1Accept", _gdpr1Accept);
}

// Can be null, so callers check the result before using it.
GDPRMain* GDPRUI::Main() const { return gameObject().GetComponentInParent<GDPRMain>(true); }

void GDPRUI::Show(const engine::Ref<engine::GameObject>& page, bool on) {
    if (page) page->SetActive(on);
}

// --- opening ---

void GDPRUI::EnableGdprPanel(bool isSecondLaunch) {
    GDPRMain* main = Main();
    Show(_gdprParentPanel, true);
    // Made anew at each opening, and before SetTexts, which uses it without a null check.
    _localization = std::make_unique<GDPRLocalization>(main && main->EnableDebugMessages);
    // The conditional makes a temporary string that lives only until this call ends, so the loader
    // must not keep a view of the name.
    _localization->LoadLocalization(main ? main->LocalizationCsv.get() : nullptr, main ? main->GameName : "");
    SetTexts();
    FillPartners();
    ShowToggleLooks();

    // GDPRMain::EnableGdprPanel has already checked the stored age answer on this path, so the age
    // page is left out.
    if (isSecondLaunch) {
        Show(_ageControlPanel, false);
        Show(_gdpr1Panel, false);
        Show(_gdpr2Panel, true);
        return;
    }
    bool eu = !main || main->IsEUPlayer();
    // The age page shows only if the game's target age lies below the region's limit. With
    // AgeControl on and TargetAge 13, an EU player gets it (13 < 16), while a player elsewhere
    // goes straight to page 1 (13 < 13 fails). A skipped check leaves _isPlayerAnAdult as it was,
    // true at first.
    bool ageCheck = main && main->AgeControl && main->TargetAge < (eu ? 16 : 13);
    Show(_ageControlPanel, ageCheck);
    Show(_gdpr1Panel, !ageCheck);
    Show(_gdpr2Panel, false);
}

void GDPRUI::SetTexts() {
    auto set = [this](const engine::Ref<Text>& text, const char* key) {
        if (text) text->SetText(_localization->GetLocalizedString(key));
    };
    set(_gdpr1TopText, "gdpr_help_label");
    set(_gdpr1Description, "gdpr1_description3");
    set(_gdpr1PolicyPrivacy, "gdpr_policy_privacy");
    set(_gdpr1TermsOfService, "gdpr_terms_of_service");
    set(_gdpr1AcceptButton, "gdpr_accept_terms_button");
    set(_gdpr1ManageDataButton, "gdpr_manage_data_button");
    set(_gdpr2TopText, "gdpr3_top_label");
    set(_gdpr2AnalyticsLabel, "gdpr_analytics_support");
    set(_gdpr2AnalyticsToggleLabel, "gdpr_analytics_support");
    set(_gdpr2AdvertisementLabel, "gdpr_advertising");
    set(_gdpr2AdvertisementToggleLabel, "gdpr_advertising");
    set(_gdpr2AcceptButton, "gdpr_accept_button");
    set(_gdpr2BackButton, "gdpr_back_button");
    set(_analyticsToggleOn, "gdpr_toggle_on");
    set(_advertisementToggleOn, "gdpr_toggle_on");
    set(_analyticsToggleOff, "gdpr_toggle_off");
    set(_advertisementToggleOff, "gdpr_toggle_off");
    set(_ageChoiceLabel, "gdpr_age_check");
}

void GDPRUI::FillPartners() {
    GDPRMain* main = Main();
    // The lists are filled once, since a second pass would add every partner again. The flag is
    // set only at the end, so an opening that found no partners or no template can be followed by
    // one that fills them.
    if (_partnersPanelInitialized || !main || !_partnerElementPrefab) return;
    std::vector<PartnerData> partners = main->GetPartnersDataList();
    if (partners.empty()) return;
    for (const PartnerData& partner : partners) {
        if (partner.PartnerName.empty()) continue;
        const engine::Ref<engine::Transform>& list =
            partner.IsAnalyticsPartner ? _analyticsPartnersContent : _advertisementPartnersContent;
        engine::GameObject& element = engine::Instantiate(*_partnerElementPrefab, list.get(), false);
        // The bytes are the UTF-8 form of the bullet. The space also ends the last hex escape,
        // which would otherwise swallow a following hex digit.
        std::string text = "\xE2\x97\x8F " + partner.PartnerName;  // "● "
        if (!partner.PartnerPolicyLink.empty()) {
            text += "\n" + partner.PartnerPolicyLink;
            // The link adds a second line of text, so the element gets a fixed size of 700 by 90
            // to hold it; elements without a link keep the template's size.
            if (auto* rect = engine::ui::RectTransform::Of(&element.transform())) rect->SetSizeDelta({700, 90});
        }
        if (auto* label = element.GetComponentInChildren<Text>(true)) label->SetText(text);
    }
    if (_layoutGroup) _layoutGroup->spacing = 35;
    _partnersPanelInitialized = true;
}

// --- page handlers ---

void GDPRUI::OnAcceptConsentsClick() {
    // With both switches untouched and the age check passed or skipped, this hands over true,
    // true, true.
    if (GDPRMain* main = Main())
        main->HandleConsents(_analyticsConsentValue, _advertisementConsentValue, _isPlayerAnAdult);
}

void GDPRUI::HandleToggleClick(bool isAnalyticsToggle) {
    // A reference, so that the flip below changes the member itself; both values start as true, so
    // the first click switches off.
    bool& value = isAnalyticsToggle ? _analyticsConsentValue : _advertisementConsentValue;
    value = !value;
    ShowToggleLooks();
}

void GDPRUI::ShowToggleLooks() {
    auto show = [](const std::vector<engine::Ref<engine::GameObject>>& looks, bool on) {
        // A list with one look, or none, is accepted: only the elements present are switched.
        if (looks.size() > 0) Show(looks[0], on);
        if (looks.size() > 1) Show(looks[1], !on);
    };
    show(_analyticsToggleGroups, _analyticsConsentValue);
    show(_advertisementToggleGroups, _advertisementConsentValue);
}

void GDPRUI::HandleAgeChoice(engine::ui::Slider* slider) {
    if (!slider) return;
    float value = slider->value();
    if (_ageText) _ageText->SetText(value == 0 ? "_ _" : engine::ToString(value));
    // Cuts towards zero, so a slider at 15.9 counts as age 15.
    _playerAge = static_cast<int>(std::trunc(value));
}

void GDPRUI::OnAgeAccept() {
    GDPRMain* main = Main();
    bool eu = !main || main->IsEUPlayer();
    // The limits here are fixed and do not depend on TargetAge: in the EU 15 is too young and 16
    // passes, elsewhere 12 is too young and 13 passes.
    bool tooYoung = eu ? _playerAge <= 15 : _playerAge < 13;
    _isPlayerAnAdult = !tooYoung;
    if (tooYoung) {
        // Both consents are withdrawn and _gdpr1ManageData is hidden below, so accepting on page 1
        // then stores 0 for all three answers.
        _analyticsConsentValue = false;
        _advertisementConsentValue = false;
        ShowToggleLooks();
    } else if (main && main->ExpressGDPRPopup) {
        // Stores three yes answers and runs the waiting callback at once; the page states below
        // are still set afterwards.
        main->HandleConsents(true, true, true);
    }
    Show(_gdpr1ManageData, !tooYoung);
    Show(_ageControlPanel, false);
    Show(_gdpr1Panel, true);
}

void GDPRUI::OpenUrl(std::string url) { engine::net::Browser::OpenURL(url); }

}  // namespace Brightloom::GDPR
