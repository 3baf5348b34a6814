#pragma once
// Frame time of the engine loop. Game time is scaled by TimeScale; real time is not.

#include <cstdint>

namespace engine {

class Time {
public:
    static float DeltaTime() { return inFixed_ ? fixedDeltaTime_ : deltaTime_; }
    static float UnscaledDeltaTime() { return unscaledDeltaTime_; }
    static float FixedDeltaTime() { return fixedDeltaTime_; }
    static float MaximumDeltaTime() { return maximumDeltaTime_; }
    static float TimeScale() { return timeScale_; }
    static void SetTimeScale(float scale);
    static void SetFixedDeltaTime(float dt) { fixedDeltaTime_ = dt > 0 ? dt : fixedDeltaTime_; }
    // Game time since start (in a fixed step: the time of that step).
    static double TimeSinceStart() { return inFixed_ ? fixedTime_ : time_; }
    static double UnscaledTime() { return unscaledTime_; }
    static double FixedTime() { return fixedTime_; }
    static double RealtimeSinceStartup() { return unscaledTime_; }
    static int64_t FrameCount() { return frameCount_; }
    static bool InFixedTimeStep() { return inFixed_; }

private:
    friend class Engine;
    friend class TimeControl;
    static inline float deltaTime_ = 0;
    static inline float unscaledDeltaTime_ = 0;
    static inline float fixedDeltaTime_ = 0.02f;
    static inline float maximumDeltaTime_ = 1.0f / 3.0f;
    static inline float timeScale_ = 1;
    static inline double time_ = 0;
    static inline double unscaledTime_ = 0;
    static inline double fixedTime_ = 0;
    static inline int64_t frameCount_ = 0;
    static inline bool inFixed_ = false;
};

}  // namespace engine
