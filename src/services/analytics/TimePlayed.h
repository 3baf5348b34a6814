#pragma once
// The play time: the stored total plus the real time since the application started, stored when
// the game quits. The only writer of "TimePlayed".

#include <chrono>

#include "engine/core/Behaviour.h"

namespace Game::Analytics {

class TimePlayed : public engine::Behaviour {
public:
    static std::chrono::duration<double> GetTimePlayed();
    void OnApplicationQuit() override;
};

}  // namespace Game::Analytics
