#pragma once
// Tweens: values moved from where they are to an end value over a duration along an ease curve.
//
//   tween::Move(transform(), {3, 0, 0}, 0.5f).SetEase(tween::Ease::OutQuad).OnComplete([this] { ... });
//   tween::To([&] { return alpha; }, [&](float a) { alpha = a; }, 0.0f, 0.3f).SetRealTime();
//
// A tween starts after its delay, taking its start value at that moment. Tweens run on game time
// unless SetRealTime() (then they run while the time scale is 0, as the pause screen needs). A
// tween with a target dies with it: it is killed without further callbacks (OnKill excepted) when
// the target is destroyed, and Kill(target) kills every tween of that target. Tween is a handle:
// copies refer to the same tween, and a handle to a finished tween is inert.

#include <functional>
#include <memory>

#include "engine/core/Math.h"
#include "engine/tween/Ease.h"

namespace engine {
class Engine;
class Object;
class Transform;
}  // namespace engine

namespace engine::tween {

enum class LoopType { Restart, Yoyo, Incremental };

struct TweenState;

class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops = -1 repeats forever.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    Tween& SetRealTime(bool realTime = true);
    Tween& SetTarget(const Object* target);
    Tween& OnComplete(std::function<void()> callback);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnKill(std::function<void()> callback);

    // Stops it; with complete = true it first jumps to its end and calls OnComplete.
    void Kill(bool complete = false);
    void Complete() { Kill(true); }
    void Pause();
    void Play();

    bool IsActive() const;
    bool IsPlaying() const;
    bool IsComplete() const;
    float Duration() const;  // one loop, without the delay
    float Elapsed() const;   // time since the delay ended, all loops
    explicit operator bool() const { return IsActive(); }
    const std::shared_ptr<TweenState>& state() const { return state_; }

protected:
    std::shared_ptr<TweenState> state_;
};

// Tweens on a timeline: Append places after what is there, Join alongside the last appended,
// Insert at a time. Tweens given to a sequence are driven by it, not on their own.
class Sequence : public Tween {
public:
    Sequence();
    Sequence& Append(const Tween& t);
    Sequence& Join(const Tween& t);
    Sequence& Insert(float at, const Tween& t);
    Sequence& AppendInterval(float seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(float at, std::function<void()> callback);
};

// Value tweens.
Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration);
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration);
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// A value from `from` to `to` handed to `onValue` each update.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue);
// Calls back after a delay.
Tween DelayedCall(float seconds, std::function<void()> callback, bool realTime = false);

// Transforms (the transform's object is the target).
Tween Move(Transform& t, Vec3 end, float duration);
Tween MoveX(Transform& t, float end, float duration);
Tween MoveY(Transform& t, float end, float duration);
Tween LocalMove(Transform& t, Vec3 end, float duration);
Tween LocalMoveX(Transform& t, float end, float duration);
Tween LocalMoveY(Transform& t, float end, float duration);
Tween Scale(Transform& t, Vec3 end, float duration);
Tween Scale(Transform& t, float end, float duration);
Tween Rotate(Transform& t, Vec3 endEuler, float duration);
Tween LocalRotate(Transform& t, Vec3 endEuler, float duration);
// A decaying oscillation of the local scale around its value at the start: it swings towards
// start + punch, back past the start, and so on, `vibrato` half-swings in all, each smaller, and
// ends where it began. `elasticity` (0..1) is how far the swings against the punch go. Linear
// progress unless SetEase says otherwise.
Tween PunchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);

// Kills every tween of the target; returns how many.
int Kill(const Object* target, bool complete = false);
int KillAll(bool complete = false);
int ActiveCount();

// Advances every running tween (the loop calls this once per frame after Update).
void UpdateAll(float gameDelta, float realDelta);
void Install(Engine& engine);

}  // namespace engine::tween
