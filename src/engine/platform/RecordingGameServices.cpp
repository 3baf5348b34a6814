/*
 * Keeps achievements, progress and best scores in memory. Login and LoadPlayerScore post their
 * answers to the queue that Update runs, while unlocks, progress and scores change during the call
 * itself. UnlockAchievement and a completed ReportProgress both end in Unlock, which keeps the
 * unlocked list and the progress map in step.
 */
#include "engine/platform/RecordingGameServices.h"

#include <algorithm>

namespace engine::platform {

void RecordingGameServices::Login(LoginCallback onDone) {
    Record("Login");
    answers_.Post([this, onDone = std::move(onDone)] {
        // loginResult_ is read when the answer runs, so a SetLoginResult made between Login and
        // Update still counts.
        loggedIn_ = loginResult_;
        if (onDone) onDone(loggedIn_);
    });
}

void RecordingGameServices::UnlockAchievement(const std::string& id) {
    Record("UnlockAchievement", id);
    Unlock(id);
}

void RecordingGameServices::ReportProgress(const std::string& id, double progress) {
    Record("ReportProgress", id, progress);
    // A new id starts at 0 here, so a first report of 0 or less changes nothing.
    double& current = progress_[id];
    // Written so that NaN is ignored like any report that does not move forward.
    if (!(progress > current)) return;
    // A report of 150 is stored as 100 and unlocks; 99.9 is stored as it is and does not.
    current = std::min(progress, kCompleteProgress);
    if (current >= kCompleteProgress) Unlock(id);
}

void RecordingGameServices::Unlock(const std::string& id) {
    // Keeps an id in the list once, at the place of its first unlock.
    if (IsAchievementUnlocked(id)) return;
    unlocked_.push_back(id);
    progress_[id] = kCompleteProgress;
}

void RecordingGameServices::ReportScore(const std::string& table, int64_t value) {
    Record("ReportScore", table, value);
    // emplace leaves an existing entry alone: after 50, a report of 30 keeps 50 and one of 80
    // stores 80.
    auto [it, added] = bestScores_.emplace(table, value);
    if (!added) it->second = std::max(it->second, value);
}

void RecordingGameServices::LoadPlayerScore(const std::string& table, ScoreCallback onLoaded) {
    Record("LoadPlayerScore", table);
    // Read when the answer arrives, as a server would, not when it was asked.
    answers_.Post([this, table, onLoaded = std::move(onLoaded)] {
        if (onLoaded) onLoaded(PlayerScore(table));
    });
}

void RecordingGameServices::ShowAchievements() { Record("ShowAchievements"); }
void RecordingGameServices::ShowLeadersBoards() { Record("ShowLeadersBoards"); }
void RecordingGameServices::RequestStoreReview() { Record("RequestStoreReview"); }

void RecordingGameServices::SetPlayerScore(const std::string& table, std::optional<int64_t> score) {
    // Overwrites where ReportScore keeps the maximum, so a test can also lower a score.
    if (score) bestScores_[table] = *score;
    else bestScores_.erase(table);
}

bool RecordingGameServices::IsAchievementUnlocked(const std::string& id) const {
    return std::find(unlocked_.begin(), unlocked_.end(), id) != unlocked_.end();
}

double RecordingGameServices::AchievementProgress(const std::string& id) const {
    auto it = progress_.find(id);
    return it == progress_.end() ? 0.0 : it->second;
}

std::optional<int64_t> RecordingGameServices::PlayerScore(const std::string& table) const {
    auto it = bestScores_.find(table);
    if (it == bestScores_.end()) return std::nullopt;
    return it->second;
}

}  // namespace engine::platform
