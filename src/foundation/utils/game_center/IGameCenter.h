#pragma once
// The platform's game services: sign-in, the leaderboard and achievement screens, scores and
// achievement progress.

#include <cstdint>
#include <string>

namespace QTools::Modules::GameCenter {

class IGameCenter {
public:
    virtual ~IGameCenter() = default;
    virtual void Login() = 0;
    virtual void ShowLeadersBoards() = 0;
    virtual void ShowAchievements() = 0;
    virtual void ReportScore(const std::string& table, int64_t value) = 0;
    virtual void ReportProgress(const std::string& id, double progress) = 0;
};

}  // namespace QTools::Modules::GameCenter
