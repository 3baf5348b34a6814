#pragma once
// Opens the platform game services' own achievements and leaderboards screens (bound to buttons).

#include "engine/core/Behaviour.h"

namespace Game::Analytics {

class OpenNativeUI : public engine::Behaviour {
public:
    void OpenAchievements();
    void OpenLeaderboards();
};

}  // namespace Game::Analytics
