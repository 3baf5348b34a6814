/*
 * The interface calls are recorded and act on state held here, which tests set up and inspect
 * through methods that record nothing. Logins and score loads stay pending until Update is called.
 */
#pragma once
// Game services kept in memory: records every call and answers as a signed-in platform would.

#include <map>
#include <vector>

#include "engine/platform/CallRecorder.h"
#include "engine/platform/IGameServices.h"
#include "engine/platform/NextFrameQueue.h"

namespace engine::platform {

class RecordingGameServices final : public IGameServices, public CallRecorder {
public:
    RecordingGameServices() : CallRecorder("GameServices") {}

    void Login(LoginCallback onDone) override;
    // False until a login answer has run; a later login that is scripted to fail sets it back to
    // false.
    bool IsLoggedIn() const override { return loggedIn_; }
    void UnlockAchievement(const std::string& id) override;
    void ReportProgress(const std::string& id, double progress) override;
    void ReportScore(const std::string& table, int64_t value) override;
    void LoadPlayerScore(const std::string& table, ScoreCallback onLoaded) override;
    void ShowAchievements() override;
    void ShowLeadersBoards() override;
    void RequestStoreReview() override;
    void Update() override { answers_.Run(); }

    // Scripting (tests).
    void SetLoginResult(bool signedIn) { loginResult_ = signedIn; }
    // nullopt removes the table's entry, so a load then answers with no score.
    void SetPlayerScore(const std::string& table, std::optional<int64_t> score);

    // Queries (tests).
    bool IsAchievementUnlocked(const std::string& id) const;
    // Refers to the live list: later unlocks show up in it and may invalidate iterators.
    const std::vector<std::string>& UnlockedAchievements() const { return unlocked_; }
    double AchievementProgress(const std::string& id) const;
    std::optional<int64_t> PlayerScore(const std::string& table) const;
    size_t PendingAnswers() const { return answers_.Size(); }

    static constexpr double kCompleteProgress = 100.0;

private:
    void Unlock(const std::string& id);

    NextFrameQueue answers_{"GameServices"};
    bool loggedIn_ = false;
    bool loginResult_ = true;
    std::vector<std::string> unlocked_;  // in unlock order
    // May hold 0 after a report that did not move forward; AchievementProgress gives the same 0
    // for an id with no entry.
    std::map<std::string, double> progress_;
    std::map<std::string, int64_t> bestScores_;
};

}  // namespace engine::platform
