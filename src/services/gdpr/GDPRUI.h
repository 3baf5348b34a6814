#pragma once
// The consent pages: the age check, page 1 (summary, policy and terms, accept or manage data) and
// page 2 (an analytics and an advertising switch, accept or back), with the data partners listed.
// The page buttons call these handlers through designer-wired events.

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "services/gdpr/GDPRLocalization.h"

namespace engine {
class FieldVisitor;
class GameObject;
class Transform;
}  // namespace engine

namespace engine::ui {
class Button;
class LayoutGroup;
class Slider;
class Text;
}  // namespace engine::ui

namespace Brightloom::GDPR {

class GDPRMain;

class GDPRUI : public engine::Behaviour {
public:
    // Opens the pages: page 2 alone on a second launch, else the age check or page 1.
    void EnableGdprPanel(bool isSecondLaunch);

    // Page handlers.
    void OnAcceptConsentsClick();
    void HandleToggleClick(bool isAnalyticsToggle);
    void HandleAgeChoice(engine::ui::Slider* slider);
    void OnAgeAccept();
    void OpenUrl(std::string url);
    void HandleButtonFocus() {}

    // What the pages hold now.
    bool AnalyticsConsentValue() const { return _analyticsConsentValue; }
    bool AdvertisementConsentValue() const { return _advertisementConsentValue; }
    int PlayerAge() const { return _playerAge; }
    bool IsPlayerAnAdult() const { return _isPlayerAnAdult; }
    const GDPRLocalization* Localization() const { return _localization.get(); }

    void Fields(engine::FieldVisitor& v) override;

private:
    GDPRMain* Main() const;
    void SetTexts();
    void FillPartners();
    void ShowToggleLooks();
    static void Show(const engine::Ref<engine::GameObject>& page, bool on);

    // Pages.
    engine::Ref<engine::GameObject> _gdprParentPanel;
    engine::Ref<engine::GameObject> _gdpr1Panel;
    engine::Ref<engine::GameObject> _gdpr2Panel;
    engine::Ref<engine::GameObject> _ageControlPanel;
    engine::Ref<engine::GameObject> _gdpr1ManageData;

    // Partner lists.
    engine::Ref<engine::ui::LayoutGroup> _layoutGroup;
    engine::Ref<engine::GameObject> _partnerElementPrefab;
    engine::Ref<engine::Transform> _analyticsPartnersContent;
    engine::Ref<engine::Transform> _advertisementPartnersContent;

    // Switch looks: element 0 shows while on, element 1 while off.
    std::vector<engine::Ref<engine::GameObject>> _analyticsToggleGroups;
    std::vector<engine::Ref<engine::GameObject>> _advertisementToggleGroups;

    // Texts.
    engine::Ref<engine::ui::Text> _ageText;
    engine::Ref<engine::ui::Text> _gdpr1TopText, _gdpr1Description, _gdpr1PolicyPrivacy, _gdpr1TermsOfService;
    engine::Ref<engine::ui::Text> _gdpr1AcceptButton, _gdpr1ManageDataButton;
    engine::Ref<engine::ui::Text> _gdpr2TopText, _gdpr2AnalyticsLabel, _gdpr2AnalyticsToggleLabel;
    engine::Ref<engine::ui::Text> _gdpr2AdvertisementLabel, _gdpr2AdvertisementToggleLabel;
    engine::Ref<engine::ui::Text> _gdpr2AcceptButton, _gdpr2BackButton;
    engine::Ref<engine::ui::Text> _analyticsToggleOn, _advertisementToggleOn;
    engine::Ref<engine::ui::Text> _analyticsToggleOff, _advertisementToggleOff;
    engine::Ref<engine::ui::Text> _ageChoiceLabel;

    // Designer references nothing reads.
    engine::Ref<engine::ui::Button> _ageControlOkButton;
    engine::Ref<engine::ui::Button> _gdpr1Accept;

    // Runtime.
    bool _analyticsConsentValue = true;
    bool _advertisementConsentValue = true;
    int _playerAge = 17;
    bool _isPlayerAnAdult = true;
    bool _partnersPanelInitialized = false;
    std::unique_ptr<GDPRLocalization> _localization;
};

}  // namespace Brightloom::GDPR
