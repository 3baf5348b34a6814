/*
 * Moves a pool of clouds left and recycles those that pass the barrier. Awake draws a speed and a
 * starting x for the pool, and Update relies on those speeds, matching cloud and speed by index.
 */
#include "screens/menu_widgets/MenuBackgroundClouds.h"

#include "engine/core/Fields.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"

namespace Game::UI::ViewControllers {

WOODHEW_TYPE(MenuBackgroundClouds, "Game.UI.ViewControllers.MenuBackgroundClouds") {}

void MenuBackgroundClouds::Fields(engine::FieldVisitor& v) {
    ViewControllerBase::Fields(v);
    v.Field("_cloudsPool", _cloudsPool);
    v.Field("_minVelocityX", _minVelocityX);
    v.Field("_maxVelocityY", _maxVelocityY);
    v.Field("_resetPositionMinX", _resetPositionMinX);
    v.Field("_resetPositionMaxX", _resetPositionMaxX);
    v.Field("_resetBarrierX", _resetBarrierX);
}

float MenuBackgroundClouds::DrawSpeed() const { return engine::Random::Default().Range(_minVelocityX, _maxVelocityY); }

void MenuBackgroundClouds::Awake() {
    _cloudsSpeedInfo.clear();
    for (auto& cloud : _cloudsPool) {
        // A speed is stored even for an empty slot, so both lists keep the same indices.
        _cloudsSpeedInfo.push_back(DrawSpeed());
        if (auto* rect = cloud.get()) {
            // Spread over the whole path, so the sky is not empty at first.
            engine::Vec2 p = rect->anchoredPosition();
            p.x = engine::Random::Default().Range(_resetBarrierX, _resetPositionMaxX);
            rect->SetAnchoredPosition(p);
        }
    }
}

void MenuBackgroundClouds::Update() {
    const float dt = engine::Time::DeltaTime();
    for (size_t i = 0; i < _cloudsPool.size() && i < _cloudsSpeedInfo.size(); ++i) {
        auto* rect = _cloudsPool[i].get();
        if (!rect) continue;
        engine::Vec2 p = rect->anchoredPosition();
        // Scaled by frame time: a speed of 50 over 0.02 s moves the cloud 1 unit.
        p.x -= _cloudsSpeedInfo[i] * dt;
        if (p.x < _resetBarrierX) {
            // The random x keeps recycled clouds from lining up; with the defaults, one passing
            // -1000 reappears between 1000 and 1200.
            p.x = engine::Random::Default().Range(_resetPositionMinX, _resetPositionMaxX);
            _cloudsSpeedInfo[i] = DrawSpeed();
        }
        rect->SetAnchoredPosition(p);
    }
}

}  // namespace Game::UI::ViewControllers
