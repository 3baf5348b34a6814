#pragma once
// The thin adapter between one input player and the hero's components: the two movement axes
// sampled once per frame, the four character buttons by action name, and the player's rumble.
// No dead zone and no smoothing: the hero compares the raw axes with its own thresholds.

#include <string_view>

#include "engine/core/Behaviour.h"
#include "hero/input/ICharacterInputMap.h"
#include "hero/input/IIsInputPlayer.h"

namespace Game::Input {

class PlayerCharacterInput : public engine::Behaviour, public ICharacterInputMap, public IIsInputPlayer {
public:
    // The input player (owned by the input library, which outlives every scene).
    engine::input::Player* InputPlayer() const override { return _inputPlayer; }
    void SetInputPlayer(engine::input::Player* player) override { _inputPlayer = player; }

    // This frame's axes; without an input player they keep their last values.
    float HorizontalAxis() const override { return _horizontalAxis; }
    float VerticalAxis() const override { return _verticalAxis; }
    // Without an input player every button reads as not pressed.
    bool GetButton(CharacterInputActions action) const override;
    bool GetButtonDown(CharacterInputActions action) const override;
    bool GetButtonUp(CharacterInputActions action) const override;

    // "Jump", "Attack", "Action" or "AttackThrow"; any other value throws std::out_of_range
    // naming the parameter "action" and the value.
    static std::string_view TranslateCharacterInputActionToInputAction(CharacterInputActions action);

    // Every motor of every rumbling controller of the player at level for duration seconds.
    void Vibrate(float level, float duration) const;
    void StopVibrations() const;

    // Samples the axes (also what Update does each frame).
    void SampleAxes();
    void Update() override { SampleAxes(); }

private:
    engine::input::Player* _inputPlayer = nullptr;
    float _horizontalAxis = 0;
    float _verticalAxis = 0;
};

}  // namespace Game::Input
