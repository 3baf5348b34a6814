/*
 * Moves the boss's health bar. Start fills it completely, then Update feeds the present fill and
 * the engine's health through EasedFill each frame, so the image's own fill amount is the only
 * state carried between frames. Without a health source or a fill image the bar stays as it is.
 * HideHealthBar moves the whole bar and leaves the fill alone.
 */
#include "screens/hud/BulldozerBossStatisticsViewController.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UITweens.h"
#include "screens/hud/IBulldozerEngineHealth.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(BulldozerBossStatisticsViewController, "Game.UI.ViewControllers.BulldozerBossStatisticsViewController") {
    type.Method("HideHealthBar", &BulldozerBossStatisticsViewController::HideHealthBar);
}

void BulldozerBossStatisticsViewController::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_bulldozerEngineHealth", _bulldozerEngineHealth);
    v.Field("_healthBar", _healthBar);
    v.Field("_fill", _fill);
    v.Field("_canvas", _canvas);
}

float BulldozerBossStatisticsViewController::EasedFill(float fill, int healthPoints, int maxHealthPoints,
                                                       float deltaTime) {
    if (maxHealthPoints <= 0) return fill;
    const float target =
        std::clamp(static_cast<float>(healthPoints) / static_cast<float>(maxHealthPoints), 0.0f, 1.0f);
    return std::clamp(fill + (target - fill) * std::clamp(kEaseRate * deltaTime, 0.0f, 1.0f), 0.0f, 1.0f);
}

void BulldozerBossStatisticsViewController::SetBulldozerEngineHealth(IBulldozerEngineHealth* health) {
    _bulldozerEngineHealth.Reset(health);
}

void BulldozerBossStatisticsViewController::Awake() {
    // Every canvas is drawn in screen space over the cameras; the bar's follows the UI camera's mode.
    if (auto* canvas = _canvas.get()) canvas->SetRenderMode(engine::ui::RenderMode::ScreenSpaceCamera);
}

void BulldozerBossStatisticsViewController::Start() {
    if (auto* fill = _fill.get()) fill->SetFillAmount(1);
}

void BulldozerBossStatisticsViewController::Update() {
    const IBulldozerEngineHealth* health = _bulldozerEngineHealth.get();
    auto* fill = _fill.get();
    if (!health || !fill) return;
    fill->SetFillAmount(EasedFill(fill->fillAmount(), health->HealthPoints(), health->MaxHealthPoints(),
                                  engine::Time::DeltaTime()));
}

void BulldozerBossStatisticsViewController::HideHealthBar() {
    auto* bar = _healthBar.get();
    if (!bar) return;
    // An earlier tween on the bar is dropped first so that two do not fight over its position. The
    // goal is relative to where the bar is now: from y 20 it goes to 520.
    engine::tween::Kill(bar);
    engine::ui::TweenAnchorPosY(*bar, bar->anchoredPosition().y + kHideOffsetY, kHideSeconds);
}

}  // namespace Game::UI::ViewControllers
