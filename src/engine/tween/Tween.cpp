/*
 * Runs tweens and sequences from one shared list of states. The factories and the Sequence
 * constructor register a state at once, and handles only point to it, so a tween runs even if its
 * handle is dropped. UpdateAll advances each independent state, Render turns its position into a
 * loop and progress and applies it, and Finish ends it and calls the callbacks. A tween placed in
 * a sequence is marked as owned, leaves the list and is then rendered by its sequence.
 */
#include "engine/tween/Tween.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <string>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace engine::tween {

// The state shared by handles, the running list and sequences. Its position is time since
// creation; loop and progress are worked out from it at every render instead of being stored.
struct TweenState {
    float duration = 0;
    float delay = 0;
    Ease ease = Ease::OutQuad;
    int loops = 1;
    LoopType loopType = LoopType::Restart;
    bool realTime = false;
    Ref<Object> target;
    bool hasTarget = false;
    std::function<void()> begin;                   // takes the start value
    std::function<void(float, int)> apply;         // eased progress, loop index
    std::function<void()> onComplete, onUpdate, onKill;

    // An entry holds either a tween or a callback. Its time counts from the start of the
    // sequence's loop, and fired keeps a callback to one call per loop.
    struct Child {
        float at = 0;
        std::shared_ptr<TweenState> tween;
        std::function<void()> callback;
        bool fired = false;
    };
    bool isSequence = false;
    std::vector<Child> children;
    float lastAppendAt = 0;

    double position = 0;  // since creation, delay included
    bool started = false;
    bool active = true;
    bool paused = false;
    bool complete = false;
    bool owned = false;  // driven by a sequence
    int lastLoop = 0;

    // The delay counts once, not per loop: delay 1, duration 2 and 3 loops make 7 seconds. Endless
    // tweens have no finite total.
    double Total() const { return loops < 0 ? INFINITY : delay + static_cast<double>(duration) * loops; }
};

namespace {

// An exception from a user's callback is logged here, so it does not stop the update of the other
// tweens. Only types derived from std::exception are caught.
void Guarded(const std::function<void()>& f, const char* what) {
    if (!f) return;
    try {
        f();
    } catch (const std::exception& e) {
        Log::Error(std::string("Exception in a tween's ") + what + ": " + e.what());
    }
}

struct Manager {
    std::vector<std::shared_ptr<TweenState>> running;
    // Depth of running UpdateAll calls; the list must not shrink while this is above zero.
    int updating = 0;
};

Manager& M() {
    static Manager m;
    return m;
}

std::shared_ptr<TweenState> NewState(float duration) {
    auto s = std::make_shared<TweenState>();
    // Negative, infinite and NaN durations become 0, which means the tween jumps to its end.
    s->duration = std::isfinite(duration) ? std::max(0.0f, duration) : 0.0f;
    M().running.push_back(s);
    return s;
}

void Finish(TweenState& s, bool callComplete) {
    if (!s.active) return;
    // Cleared before the callbacks, so a callback that kills this same tween does not finish it
    // twice.
    s.active = false;
    if (callComplete) {
        s.complete = true;
        Guarded(s.onComplete, "completion callback");
    }
    // Runs after a normal completion as well as after a kill.
    Guarded(s.onKill, "kill callback");
}

// Applies the state at an absolute position without moving it. Nothing happens during the delay,
// not even the update callback.
void Render(TweenState& s, double pos) {
    if (pos < s.delay) return;
    if (!s.started) {
        s.started = true;
        // The start value is read when the delay ends, not when the tween is made, so changes made
        // in the meantime count.
        Guarded(s.begin, "start");
    }
    double local = pos - s.delay;
    int loop = 0;
    double t = 1;
    const double d = s.duration;
    if (d > 0) {
        // For duration 2, position 5 after the delay is loop 2 at half progress.
        loop = static_cast<int>(std::floor(local / d));
        t = (local - loop * d) / d;
        // The exact end would count as the start of one loop too many. With 3 loops of 2 seconds,
        // position 6 gives loop 3, which is turned back into loop 2 at full progress.
        if (s.loops >= 0 && loop >= s.loops) {
            loop = std::max(0, s.loops - 1);
            t = 1;
        }
    } else {
        // Without a duration the tween goes straight to the end of its last loop.
        loop = std::max(0, s.loops - 1);
    }
    if (s.isSequence) {
        if (loop != s.lastLoop) {
            // A new loop of the sequence: its children play again from their starts.
            for (auto& c : s.children) {
                // Children keep their started flag, so they replay from the start values read the
                // first time.
                c.fired = false;
                if (c.tween) {
                    c.tween->complete = false;
                    c.tween->active = true;
                }
            }
            s.lastLoop = loop;
        }
        double inLoop = t * d;
        // Entries are visited in the order they were added, not sorted by time.
        for (auto& c : s.children) {
            if (c.callback) {
                if (!c.fired && inLoop >= c.at) {
                    c.fired = true;
                    Guarded(c.callback, "sequence callback");
                }
            } else if (c.tween && inLoop >= c.at && !c.tween->complete) {
                TweenState& child = *c.tween;
                // Limited to the child's total, so a long frame still leaves the child exactly at
                // its end before its completion callback runs.
                Render(child, std::min(inLoop - c.at, child.Total()));
                if (inLoop - c.at >= child.Total()) {
                    child.complete = true;
                    Guarded(child.onComplete, "completion callback");
                }
            }
        }
    } else if (s.apply) {
        float progress = static_cast<float>(t);
        // Odd loops run backwards, so two yoyo loops end where the tween began.
        if (s.loopType == LoopType::Yoyo && loop % 2 == 1) progress = 1.0f - progress;
        float eased = Evaluate(s.ease, progress);
        // Each finished loop adds the full distance once more: from 0 to 10 with 3 loops ends at
        // 30.
        int increments = s.loopType == LoopType::Incremental ? loop : 0;
        try {
            s.apply(eased, increments);
        } catch (const std::exception& e) {
            Log::Error(std::string("Exception while tweening: ") + e.what());
        }
    }
    Guarded(s.onUpdate, "update callback");
}

// The start value sits behind a shared pointer because begin writes it and apply reads it from
// separate functions. With start 2, end 5, eased 0.5 and one increment, the value is 2 + 3 * 1.5 =
// 6.5.
template <class V>
Tween ValueTween(std::function<V()> get, std::function<void(V)> set, V end, float duration) {
    auto s = NewState(duration);
    auto start = std::make_shared<V>();
    s->begin = [get, start] { *start = get(); };
    s->apply = [set, start, end](float e, int increments) {
        V delta = end - *start;
        set(*start + delta * (e + static_cast<float>(increments)));
    };
    return Tween(s);
}

class TweenSystem final : public EngineSystem {
public:
    std::string_view Name() const override { return "tween"; }
    void OnUpdate() override { UpdateAll(Time::DeltaTime(), Time::UnscaledDeltaTime()); }
    // Stops tweens where they are, without completion callbacks; kill callbacks still run.
    void OnShutdown() override { KillAll(false); }
};

}  // namespace

// --- Tween ---

Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    // A delay that is not finite is ignored and the earlier one stays; a negative one becomes 0.
    if (state_ && std::isfinite(seconds)) state_->delay = std::max(0.0f, seconds);
    return *this;
}
Tween& Tween::SetLoops(int loops, LoopType type) {
    if (state_) {
        // Any negative count means endless, and 0 is raised to one loop.
        state_->loops = loops < 0 ? -1 : std::max(1, loops);
        state_->loopType = type;
    }
    return *this;
}
Tween& Tween::SetRealTime(bool realTime) {
    if (state_) state_->realTime = realTime;
    return *this;
}
Tween& Tween::SetTarget(const Object* target) {
    if (state_) {
        state_->target.Reset(const_cast<Object*>(target));
        // The flag tells a tween that never had a target from one whose target is gone; UpdateAll
        // stops only the second kind.
        state_->hasTarget = target != nullptr;
    }
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}
Tween& Tween::OnUpdate(std::function<void()> callback) {
    if (state_) state_->onUpdate = std::move(callback);
    return *this;
}
Tween& Tween::OnKill(std::function<void()> callback) {
    if (state_) state_->onKill = std::move(callback);
    return *this;
}

// With complete set, a finite tween first jumps to its end, so the completion callback finds the
// final values. An endless one has no end to jump to and stays where it is, but its completion
// callback still runs.
void Tween::Kill(bool complete) {
    if (!state_ || !state_->active) return;
    TweenState& s = *state_;
    if (complete && s.loops >= 0) {
        s.position = s.Total();
        Render(s, s.position);
    }
    Finish(s, complete);
}

void Tween::Pause() {
    if (state_) state_->paused = true;
}
void Tween::Play() {
    if (state_) state_->paused = false;
}
bool Tween::IsActive() const { return state_ && state_->active; }
bool Tween::IsPlaying() const { return IsActive() && !state_->paused; }
bool Tween::IsComplete() const { return state_ && state_->complete; }
float Tween::Duration() const { return state_ ? state_->duration : 0; }
// Leaves out the delay but counts all loops, so it can exceed Duration.
float Tween::Elapsed() const { return state_ ? static_cast<float>(std::max(0.0, state_->position - state_->delay)) : 0; }

// --- Sequence ---

Sequence::Sequence() {
    state_ = NewState(0);
    state_->isSequence = true;
    state_->ease = Ease::Linear;
}

// Takes over a tween at a given time. The sequence's length is worked out here from the child's
// delay, duration and loops, so these must be set before the child is added.
Sequence& Sequence::Insert(float at, const Tween& t) {
    if (!t.state() || t.state() == state_) return *this;
    auto child = t.state();
    // From now on UpdateAll skips the child and drops it from the running list; the sequence keeps
    // it alive.
    child->owned = true;
    // An endless child would make the sequence's duration infinite.
    if (child->loops < 0) {
        Log::Warning("A tween that loops forever cannot be part of a sequence; it plays once");
        child->loops = 1;
    }
    at = std::max(0.0f, at);
    state_->children.push_back({at, child, nullptr, false});
    state_->duration = std::max(state_->duration, at + static_cast<float>(child->Total()));
    // Join uses this time. Appending A (1 s), joining B (2 s) and appending C (1 s) starts them at
    // 0, 0 and 2 and gives a length of 3.
    state_->lastAppendAt = at;
    return *this;
}

Sequence& Sequence::Append(const Tween& t) { return Insert(state_->duration, t); }

Sequence& Sequence::Join(const Tween& t) { return Insert(state_->lastAppendAt, t); }

Sequence& Sequence::AppendInterval(float seconds) {
    // Moves only the end, so a Join after an interval still lines up with the last tween.
    if (std::isfinite(seconds) && seconds > 0) state_->duration += seconds;
    return *this;
}

// Leaves the Join time alone, since only tweens set it.
Sequence& Sequence::InsertCallback(float at, std::function<void()> callback) {
    state_->children.push_back({std::max(0.0f, at), nullptr, std::move(callback), false});
    state_->duration = std::max(state_->duration, at);
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    return InsertCallback(state_->duration, std::move(callback));
}

// --- factories ---

Tween To(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
    return ValueTween<float>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, float duration) {
    return ValueTween<Vec2>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, float duration) {
    return ValueTween<Vec3>(std::move(get), std::move(set), end, duration);
}
Tween To(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
    auto s = NewState(duration);
    auto start = std::make_shared<Color>();
    s->begin = [get, start] { *start = get(); };
    // Blends the channels one by one. The factor can leave 0 to 1 with overshooting curves or
    // incremental loops and is not limited here.
    s->apply = [set, start, end](float e, int inc) {
        float k = e + static_cast<float>(inc);
        const Color& a = *start;
        set({a.r + (end.r - a.r) * k, a.g + (end.g - a.g) * k, a.b + (end.b - a.b) * k, a.a + (end.a - a.a) * k});
    };
    return Tween(s);
}

// The start is given, so there is no begin step and the target value is never read.
Tween Float(float from, float to, float duration, std::function<void(float)> onValue) {
    auto s = NewState(duration);
    s->apply = [from, to, onValue](float e, int inc) { onValue(from + (to - from) * (e + static_cast<float>(inc))); };
    return Tween(s);
}

// A tween without duration whose total is its delay, so it completes once the delay has passed.
// With 0 seconds the callback waits for the next update, and a kill without completion drops it.
Tween DelayedCall(float seconds, std::function<void()> callback, bool realTime) {
    Tween t(NewState(0));
    t.SetDelay(seconds).SetRealTime(realTime).OnComplete(std::move(callback));
    t.state()->ease = Ease::Linear;
    return t;
}

namespace {
// The setters hold a raw pointer to the transform. Making it the target lets UpdateAll end the
// tween before they run on a transform that is gone.
Tween OnTransform(Transform& tr, Tween t) {
    t.SetTarget(&tr);
    return t;
}
}  // namespace

Tween Move(Transform& t, Vec3 end, float d) {
    Transform* p = &t;
    return OnTransform(t, To([p] { return p->position(); }, [p](Vec3 v) { p->SetPosition(v); }, end, d));
}
// The setter reads the whole position again at each step and replaces only x, so a MoveY or other
// code can change y at the same time.
Tween MoveX(Transform& t, float end, float d) {
    Transform* p = &t;
    return OnTransform(t, To([p] { return p->position().x; },
                             [p](float x) { Vec3 v = p->position(); v.x = x; p->SetPosition(v); }, end, d));
}
Tween MoveY(Transform& t, float end, float d) {
    Transform* p = &t;
    return OnTransform(t, To([p] { return p->position().y; },
                             [p](float y) { Vec3 v = p->position(); v.y = y; p->SetPosition(v); }, end, d));
}
Tween LocalMove(Transform& t, Vec3 end, float d) {
    Transform* p = &t;
    return OnTransform(t, To([p] { return p->localPosition(); }, [p](Vec3 v) { p->SetLocalPosition(v); }, end, d));
}
Tween LocalMoveX(Transform& t, float end, float d) {
    Transform* p = &t;
    return OnTransform(t, To([p] { return p->localPosition().x; },
                             [p](float x) { Vec3 v = p->localPosition(); v.x = x; p->SetLocalPosition(v); }, end, d));
}
Tween LocalMoveY(Transform& t, float end, float d) {
    Transform* p = &t;
    return OnTransform(t, To([p] { return p->localPosition().y; },
                             [p](float y) { Vec3 v = p->localPosition(); v.y = y; p->SetLocalPosition(v); }, end, d));
}
Tween Scale(Transform& t, Vec3 end, float d) {
    Transform* p = &t;
    return OnTransform(t, To([p] { return p->localScale(); }, [p](Vec3 v) { p->SetLocalScale(v); }, end, d));
}
Tween Scale(Transform& t, float end, float d) { return Scale(t, Vec3{end, end, end}, d); }
// Blends the three angles as plain numbers, without seeking the shorter way: from 350 to 10 turns
// back through 340 degrees, while an end of 370 turns on by 20.
Tween Rotate(Transform& t, Vec3 endEuler, float d) {
    Transform* p = &t;
    return OnTransform(t, To([p] { return p->eulerAngles(); }, [p](Vec3 v) { p->SetEulerAngles(v); }, endEuler, d));
}
Tween LocalRotate(Transform& t, Vec3 endEuler, float d) {
    Transform* p = &t;
    return OnTransform(t, To([p] { return p->localEulerAngles(); }, [p](Vec3 v) { p->SetLocalEulerAngles(v); },
                             endEuler, d));
}

namespace {
// A sine with vibrato half waves that fades out linearly and is zero at both ends. Elasticity
// scales the swings below zero: with vibrato 2, elasticity 0.5 and t = 0.75, the sine is -1 and
// the result is -0.125.
float PunchWave(float t, int vibrato, float elasticity) {
    if (t <= 0 || t >= 1) return 0;
    float s = std::sin(3.14159265f * static_cast<float>(std::max(vibrato, 1)) * t);
    if (s < 0) s *= std::clamp(elasticity, 0.0f, 1.0f);
    return s * (1 - t);
}
}  // namespace

Tween PunchScale(Transform& t, Vec3 punch, float d, int vibrato, float elasticity) {
    Transform* p = &t;
    auto s = NewState(d);
    auto start = std::make_shared<Vec3>();
    // The wave does its own shaping, so progress must arrive unbent.
    s->ease = Ease::Linear;
    s->begin = [p, start] { *start = p->localScale(); };
    s->apply = [p, start, punch, vibrato, elasticity](float e, int) {
        // Offsets are taken from the recorded start scale rather than the current one, so they do
        // not add up and the scale returns to its start.
        p->SetLocalScale(*start + punch * PunchWave(e, vibrato, elasticity));
    };
    return OnTransform(t, Tween(s));
}

// --- the running set ---

int Kill(const Object* target, bool complete) {
    int n = 0;
    auto list = M().running;  // callbacks may create or kill tweens
    for (auto& s : list) {
        // Owned tweens are left to their sequence. Testing the flag keeps a null target from
        // matching tweens that never had one.
        if (!s->active || s->owned || !s->hasTarget || s->target.get() != target) continue;
        Tween(s).Kill(complete);
        ++n;
    }
    return n;
}

int KillAll(bool complete) {
    int n = 0;
    auto list = M().running;
    for (auto& s : list) {
        if (!s->active || s->owned) continue;
        Tween(s).Kill(complete);
        ++n;
    }
    // During an update the list must stay, as UpdateAll walks it by index; it removes the dead
    // entries itself afterwards.
    if (M().updating == 0) M().running.clear();
    return n;
}

// Paused tweens count, and a sequence counts as one whatever it holds.
int ActiveCount() {
    int n = 0;
    for (auto& s : M().running)
        if (s->active && !s->owned) ++n;
    return n;
}

void UpdateAll(float gameDelta, float realDelta) {
    auto& m = M();
    ++m.updating;
    const size_t n = m.running.size();  // tweens made during this pass start next frame
    for (size_t i = 0; i < n; ++i) {
        // Callbacks may add tweens and so move the list's storage. Walking by index and holding a
        // copy of the pointer keeps this state valid throughout.
        std::shared_ptr<TweenState> s = m.running[i];
        if (!s->active || s->owned || s->paused) continue;
        if (s->hasTarget && !s->target) {
            Finish(*s, false);  // its target is gone: nothing more is touched
            continue;
        }
        s->position += s->realTime ? realDelta : gameDelta;
        bool done = s->loops >= 0 && s->position >= s->Total();
        // Stops exactly at the end, so a long frame does not overshoot.
        if (done) s->position = s->Total();
        Render(*s, s->position);
        // Comes after the render, so the final value is set before the completion callback. If a
        // callback killed the tween meanwhile, this does nothing.
        if (done) Finish(*s, true);
    }
    --m.updating;
    // Only the outermost update removes entries, because a nested call would shift the indices of
    // the one around it.
    if (m.updating == 0)
        std::erase_if(m.running, [](const std::shared_ptr<TweenState>& s) { return !s->active || s->owned; });
}

void Install(Engine& engine) { engine.AddSystem(std::make_unique<TweenSystem>()); }

}  // namespace engine::tween
