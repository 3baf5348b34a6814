/*
 * Plays the alert as a timed routine started by EnteredDangerZone events, which are heard while
 * the controller is enabled. ShowAlert fades the bars and the text in, switches the root on,
 * holds, fades both out and switches the root off. The waits must match the tween times, since the
 * routine does not wait on the tweens themselves.
 */
#include "screens/hud/DangerZoneViewController.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UITweens.h"
#include "foundation/world_events/WorldSimulation.h"
#include "foundation/world_events/events/EnteredDangerZone.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(DangerZoneViewController, "Game.UI.ViewControllers.DangerZoneViewController") {}

namespace {
using Gameplay::WorldEvents::WorldSimulation;
using Gameplay::WorldEvents::Events::EnteredDangerZone;

constexpr float kBarsFadeInSeconds = 0.14f;
constexpr float kTextFadeInSeconds = 0.25f;
constexpr float kTextFadeInDelay = 0.14f;
// This is 0.14 + 0.25, the text's delay plus its fade, so the root comes on as the text reaches
// full alpha. A whole alert of 3 s therefore takes 0.39 + 3 + 0.2 = 3.59 s.
constexpr float kShowRootAfter = 0.39f;
constexpr float kFadeOutSeconds = 0.2f;
}  // namespace

void DangerZoneViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_root", _root);
    v.Field("_dangerBars", _dangerBars);
    v.Field("_fightText", _fightText);
}

void DangerZoneViewController::Awake() {
    if (auto* root = _root.get()) root->SetActive(false);
}

void DangerZoneViewController::OnEnable() { WorldSimulation::RegisterListener<EnteredDangerZone>(this); }
void DangerZoneViewController::OnDisable() { WorldSimulation::UnRegisterListener<EnteredDangerZone>(this); }

void DangerZoneViewController::ProcessEvent(Gameplay::WorldEvents::IWorldEvent& worldEvent) {
    if (!dynamic_cast<EnteredDangerZone*>(&worldEvent)) return;
    // Stops a running alert before the new one starts; otherwise the old routine would fade out
    // and switch the root off in the middle of the new alert.
    StopAllRoutines();
    StartRoutine(ShowAlert(kAlertSeconds));
}

engine::Routine DangerZoneViewController::ShowAlert(float duration) {
    // Tested after each wait, before any member is read, because the controller may be gone by the
    // time the routine resumes.
    engine::Ref<DangerZoneViewController> self(this);
    for (auto& bar : _dangerBars) {
        if (auto* image = bar.get()) {
            image->SetColor({1, 1, 1, 0});
            // Stopping the routine does not by itself end its tweens, so one left from an earlier
            // fade is killed before the new fade begins.
            engine::tween::Kill(image);
            engine::ui::TweenAlpha(*image, 1, kBarsFadeInSeconds);
        }
    }
    if (auto* text = _fightText.get()) {
        text->SetColor({1, 1, 1, 0});
        engine::tween::Kill(text);
        engine::ui::TweenAlpha(*text, 1, kTextFadeInSeconds).SetDelay(kTextFadeInDelay);
    }
    co_await engine::WaitSeconds(kShowRootAfter);
    if (!self) co_return;
    if (auto* root = _root.get()) root->SetActive(true);
    co_await engine::WaitSeconds(duration);
    if (!self) co_return;
    for (auto& bar : _dangerBars) {
        if (auto* image = bar.get()) {
            engine::tween::Kill(image);
            engine::ui::TweenAlpha(*image, 0, kFadeOutSeconds);
        }
    }
    if (auto* text = _fightText.get()) {
        engine::tween::Kill(text);
        engine::ui::TweenAlpha(*text, 0, kFadeOutSeconds);
    }
    // The root stays on until the fade has run its time; switching it off earlier would cut the
    // fade short.
    co_await engine::WaitSeconds(kFadeOutSeconds);
    if (!self) co_return;
    if (auto* root = _root.get()) root->SetActive(false);
}

}  // namespace Game::UI::ViewControllers
