#pragma once
// Starts the analytics service once per run (whichever scene's manager asks first), with event submission only under analytics consent,
// and sends the level progression events (only with that consent).

namespace Game::Analytics {

class AnalyticsManager {
public:
    void Initialize();
    bool Initialized() const { return initialized_; }
    bool AnalyticsConsent() const;

    void LogLevelStart(int worldNumber, int levelNumber, int levelIndex);
    void LogLevelCompleted(int worldNumber, int levelNumber, int levelIndex, int score);

private:
    bool initialized_ = false;
};

}  // namespace Game::Analytics
