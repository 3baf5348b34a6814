#pragma once
// The platform's game services: sign-in, achievements, leaderboards, its own screens for them and
// the store's rating dialog. The game names achievements and leaderboards by their ids and does
// not wait for answers, except for the player's own score.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/platform/IPlatformService.h"

namespace engine::platform {

class IGameServices : public IPlatformService {
public:
    using LoginCallback = std::function<void(bool signedIn)>;
    // No score when the player never posted one to that leaderboard.
    using ScoreCallback = std::function<void(std::optional<int64_t> score)>;

    // Sign-in; the answer arrives on a later frame.
    virtual void Login(LoginCallback onDone) = 0;
    virtual bool IsLoggedIn() const = 0;

    // Achievements: each unlocks once, later unlocks change nothing. Progress is a percentage that
    // only grows; reaching 100 unlocks.
    virtual void UnlockAchievement(const std::string& id) = 0;
    virtual void ReportProgress(const std::string& id, double progress) = 0;

    // Leaderboards: the player's best posted score counts. The own score arrives on a later frame.
    virtual void ReportScore(const std::string& table, int64_t value) = 0;
    virtual void LoadPlayerScore(const std::string& table, ScoreCallback onLoaded) = 0;

    // The platform's screens and the store's rating dialog.
    virtual void ShowAchievements() = 0;
    virtual void ShowLeadersBoards() = 0;
    virtual void RequestStoreReview() = 0;
};

}  // namespace engine::platform
