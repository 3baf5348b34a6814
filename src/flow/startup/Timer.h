#pragma once
// A countdown: Tick takes elapsed seconds while time is left (it may end below zero).

namespace Game {

class Timer {
public:
    explicit Timer(float duration) : Duration(duration), timeLeft_(duration) {}
    float Duration;
    float TimeLeft() const { return timeLeft_; }
    bool Completed() const { return timeLeft_ <= 0; }
    void Tick(float dt) {
        if (timeLeft_ > 0) timeLeft_ -= dt;
    }
    void Restart() { timeLeft_ = Duration; }

private:
    float timeLeft_;
};

}  // namespace Game
