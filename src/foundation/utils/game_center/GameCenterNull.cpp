/*
 * Stands in for game services by logging a warning from each call and doing nothing else. No call
 * returns a result or throws on its own account, so a caller can use the interface without
 * checking the platform, but learns of the missing service just from the log.
 */
#include "foundation/utils/game_center/GameCenterNull.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"

namespace QTools::Modules::GameCenter {

WOODHEW_TYPE(GameCenterNull, "QTools.Modules.GameCenter.GameCenterNull") {}

void GameCenterNull::Login() { engine::Log::Warning("GameCenter:Login not supported on this platform."); }

void GameCenterNull::ShowLeadersBoards() {
    engine::Log::Warning("GameCenter:ShowLeadersBoards not supported on this platform.");
}

void GameCenterNull::ShowAchievements() {
    engine::Log::Warning("GameCenter:ShowAchievements not supported on this platform.");
}

// The arguments are dropped: neither the table nor the score is stored or written to the log.
void GameCenterNull::ReportScore(const std::string&, int64_t) {
    engine::Log::Warning("GameCenter:ReportScore not supported on this platform.");
}

void GameCenterNull::ReportProgress(const std::string&, double) {
    engine::Log::Warning("GameCenter:ReportProgress not supported on this platform.");
}

}  // namespace QTools::Modules::GameCenter
