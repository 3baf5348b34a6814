#pragma once
// Game services where the platform has none: every call only warns in the log.

#include "engine/core/Behaviour.h"
#include "foundation/utils/game_center/IGameCenter.h"

namespace QTools::Modules::GameCenter {

class GameCenterNull : public engine::Behaviour, public IGameCenter {
public:
    void Login() override;
    void ShowLeadersBoards() override;
    void ShowAchievements() override;
    void ReportScore(const std::string& table, int64_t value) override;
    void ReportProgress(const std::string& id, double progress) override;
};

}  // namespace QTools::Modules::GameCenter
