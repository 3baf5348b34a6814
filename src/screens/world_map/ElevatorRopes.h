#pragma once
// Decorative elevator ropes whose scroll speed grows with the share of the world's tiles that are
// unlocked, written to the rope image's material as "_SpeedY".

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::ui {
class Image;
}

namespace Game::UI::Views {

class LevelTileView;

class ElevatorRopes : public engine::Behaviour {
public:
    // min + (max - min) x the unlocked share of the tiles (clamped to 0..1; min without tiles).
    static float Speed(float minSpeed, float maxSpeed, int unlockedTiles, int tiles);

    void Fields(engine::FieldVisitor& v) override;
    void OnEnable() override;

private:
    // At the end of the frame, so the world's tiles have their state first.
    engine::Routine Co_UpdateSpeed();

    engine::Ref<engine::ui::Image> _image;
    float _minSpeed = 5;
    float _maxSpeed = 15;
    std::vector<engine::Ref<LevelTileView>> _levelTiles;
};

}  // namespace Game::UI::Views
