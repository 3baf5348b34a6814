#pragma once
// Adds the run's play time (real time, pauses included, from its creation) to the stored
// "TimePlayed" when the application quits.

#include "engine/core/Behaviour.h"

namespace Core::Persistent {

class PlayTimeCounter : public engine::Behaviour {
public:
    void Awake() override;
    void OnApplicationQuit() override;

private:
    double startedAt_ = 0;
};

}  // namespace Core::Persistent
