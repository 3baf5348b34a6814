#pragma once
// The bulldozer boss's health bar: its fill eases towards the engine's share of health left rather
// than jumping, and the bar slides away once the bulldozer is destroyed.

#include "engine/core/Ref.h"
#include "screens/ui_controller/ViewControllerBase.h"

namespace engine::ui {
class Canvas;
class Image;
class RectTransform;
}  // namespace engine::ui

namespace Game::UI {
class IBulldozerEngineHealth;
}

namespace Game::UI::ViewControllers {

class BulldozerBossStatisticsViewController : public ViewControllerBase {
public:
    static constexpr float kEaseRate = 5;
    static constexpr float kHideOffsetY = 500;
    static constexpr float kHideSeconds = 0.4f;

    // The next fill: the share of the gap to the target that rate x frame time covers, within 0..1.
    static float EasedFill(float fill, int healthPoints, int maxHealthPoints, float deltaTime);

    void HideHealthBar();
    void SetBulldozerEngineHealth(IBulldozerEngineHealth* health);

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    engine::Ref<IBulldozerEngineHealth> _bulldozerEngineHealth;
    engine::Ref<engine::ui::RectTransform> _healthBar;
    engine::Ref<engine::ui::Image> _fill;
    engine::Ref<engine::ui::Canvas> _canvas;
};

}  // namespace Game::UI::ViewControllers
