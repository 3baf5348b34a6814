/*
 * Moves a platform along a list of points and carries whatever touches it by making it a child.
 * Travel is a chain of routines: MoveToTheNextPoint chooses a leg, Move plays it, and GetNextOrder
 * advances the current point and then stops, waits for a player, pauses or asks for the next leg.
 * _currentPoint changes only on arrival, so during a leg it still names the point being left.
 * Riders are kept with their former parents, which are restored when contact ends or the platform
 * is disabled or destroyed.
 */
#include "level_objects/platforms/MovingPlatform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Collision2D.h"
#include "flow/startup/GameEngineConstants.h"

namespace Game::Gameplay::Platforms {

WOODHEW_TYPE(MovingPlatform, "Game.Gameplay.Platforms.MovingPlatform") {}
WOODHEW_ENUM(MovingPlatform::MovingBehaviours, "Game.Gameplay.Platforms.MovingPlatform+MovingBehaviours",
             {{"Stay", 0}, {"Loop", 1}, {"LoopButBackInstantToStart", 2}, {"FinishAtTheEnd", 3}});
WOODHEW_ENUM(MovingPlatform::States, "Game.Gameplay.Platforms.MovingPlatform+States",
             {{"WaitingForPlayer", 0}, {"Waiting", 1}, {"WaitingForOrder", 2}, {"Moving", 3}, {"Done", 4}});

void MovingPlatform::PointInfo::Fields(engine::FieldVisitor& v) {
    v.Field("Position", Position);
    v.Field("waitForPlayer", waitForPlayer);
    v.Field("waitingTime", waitingTime);
}

void MovingPlatform::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_movingBehaviour", _movingBehaviour);
    v.Field("_startOnEnter", _startOnEnter);
    v.Field("_speed", _speed);
    v.Field("_points", _points);
}

// Wraps at both ends: with 3 points, forward from 2 gives 0 and backward from 0 gives 2. Move's
// target and the later advance both come from here, so neither the current point nor the direction
// may change during a leg.
int32_t MovingPlatform::NextPoint() const {
    const int32_t count = static_cast<int32_t>(_points.size());
    if (!_moveBackwards) return _currentPoint + 1 >= count ? 0 : _currentPoint + 1;
    return _currentPoint <= 0 ? count - 1 : _currentPoint - 1;
}

void MovingPlatform::Start() {
    // Switching to Stay keeps later calls from starting a leg, which would index an empty list.
    if (_points.empty()) {
        _movingBehaviour = MovingBehaviours::Stay;
        engine::Log::Info("There are no points, switching behaviour to Stay");
        return;
    }
    _currentPoint = 0;
    Place(_points[0].Position);
    if (!gameObject().GetComponent<engine::Collider2D>())
        engine::Log::Warning("<color=blue>MovingPlatform</color>: You propably forgot to add a collider component.");
    if (_startOnEnter) _state = States::WaitingForPlayer;
    else MoveToTheNextPoint();
}

void MovingPlatform::Place(engine::Vec2 position) { transform().SetPosition({position.x, position.y, 0}); }

void MovingPlatform::MoveToTheNextPoint() {
    if (_points.empty()) return;
    switch (_movingBehaviour) {
        case MovingBehaviours::Stay: return;
        case MovingBehaviours::Loop:
            // Turning round at the ends keeps NextPoint from wrapping, so three points are visited
            // as 0, 1, 2, 1, 0. The instant-return behaviour below has no such turn and goes from
            // 2 to 0.
            if (_moveBackwards && IsFirstPoint()) _moveBackwards = false;
            else if (!_moveBackwards && IsLastPoint()) _moveBackwards = true;
            StartRoutine(Move(_currentPoint, NextPoint()));
            return;
        case MovingBehaviours::LoopButBackInstantToStart: StartRoutine(Move(_currentPoint, NextPoint())); return;
        case MovingBehaviours::FinishAtTheEnd:
            if (IsLastPoint()) _state = States::Done;
            else StartRoutine(Move(_currentPoint, NextPoint()));
            return;
    }
}

engine::Routine MovingPlatform::Move(int32_t startIndex, int32_t endIndex) {
    _state = States::Moving;
    const engine::Vec2 from = _points[static_cast<size_t>(startIndex)].Position;
    const engine::Vec2 to = _points[static_cast<size_t>(endIndex)].Position;
    const engine::Vec2 d = to - from;
    // Zero speed makes this infinite, or not a number when the points coincide; the test below
    // sends both cases, and zero length, to the instant branch.
    const float duration = std::sqrt(d.x * d.x + d.y * d.y) / _speed;
    if (duration > 0 && std::isfinite(duration)) {
        _instantLegs = 0;
        // The time step is added after the routine resumes, so it belongs to the new frame. A leg
        // of length 4 at speed 2 lasts 2 s, and at t = 0.5 the platform is a quarter of the way
        // along.
        for (float t = 0; t <= duration; t += engine::Time::DeltaTime()) {
            Place(from + d * std::clamp(t / duration, 0.0f, 1.0f));
            co_await engine::NextFrame();
        }
    } else if (++_instantLegs > static_cast<int32_t>(_points.size())) {
        // With 3 points, the fourth instant leg in a row waits a frame. Without this pause a path
        // made only of instant legs could chain on without ever yielding.
        _instantLegs = 0;
        co_await engine::NextFrame();
    }
    // A leg of no length (or no speed) ends at once; every leg ends exactly on its point.
    Place(to);
    _state = States::WaitingForOrder;
    GetNextOrder(States::Moving);
}

// Reached only with a positive waiting time. The current point has already advanced, so the next
// leg can start directly.
engine::Routine MovingPlatform::Wait(int32_t seconds) {
    _state = States::Waiting;
    co_await engine::WaitSeconds(static_cast<float>(seconds));
    _state = States::WaitingForOrder;
    MoveToTheNextPoint();
}

void MovingPlatform::GetNextOrder(States previous) {
    if (previous == States::Moving) {
        // The point must advance before the checks below, which concern the point just reached.
        _currentPoint = NextPoint();
        const PointInfo& point = _points[static_cast<size_t>(_currentPoint)];
        // The order sets the priority: the end of a finishing path overrides both kinds of
        // waiting, and waiting for a player overrides the timed pause, which is then skipped.
        if (_movingBehaviour == MovingBehaviours::FinishAtTheEnd && IsLastPoint()) _state = States::Done;
        else if (point.waitForPlayer) _state = States::WaitingForPlayer;
        else if (point.waitingTime > 0) StartRoutine(Wait(point.waitingTime));
        else MoveToTheNextPoint();
    } else if (previous == States::WaitingForPlayer || previous == States::Waiting) {
        MoveToTheNextPoint();
    }
}

void MovingPlatform::OnCollisionEnter2D(const engine::Collision2D& collision) {
    engine::Transform* other = collision.transform;
    if (!other) return;
    // The tag and the state are both checked, so other bodies cannot start the platform and a
    // player landing during a leg cannot start a second Move. This comes before the rider checks
    // because an attached player may still trigger departure.
    if (other->gameObject().CompareTag(Game::GameEngineConstants::PlayerTag) && _state == States::WaitingForPlayer) {
        _state = States::WaitingForOrder;
        MoveToTheNextPoint();
    }
    // A body with several contacts is recorded once; a second entry would store the platform
    // itself as the old parent.
    const bool known = std::any_of(_attachedObjects.begin(), _attachedObjects.end(),
                                   [other](const Attached& a) { return a.Rider.get() == other; });
    // Parenting an ancestor under the platform would close a loop in the hierarchy.
    if (known || other == &transform() || transform().IsChildOf(*other)) return;
    // The old parent has to be saved before SetParent replaces it.
    _attachedObjects.push_back({other, other->parent()});
    other->SetParent(&transform(), true);
}

void MovingPlatform::OnCollisionExit2D(const engine::Collision2D& collision) {
    engine::Transform* other = collision.transform;
    for (auto it = _attachedObjects.begin(); it != _attachedObjects.end(); ++it) {
        if (it->Rider.get() != other) continue;
        // A rider that has since been given another parent keeps it; only its record is dropped.
        if (other && other->parent() == &transform()) other->SetParent(it->OldParent.get(), true);
        _attachedObjects.erase(it);
        // Erasing invalidates the iterator, so the loop must end here.
        return;
    }
}

void MovingPlatform::OnDisable() { DetachAll(); }
// When OnDisable has already run, the list is empty and this second call changes nothing.
void MovingPlatform::OnDestroy() { DetachAll(); }

// Hands riders back to their former parents so that they are not disabled or destroyed along with
// the platform's tree.
void MovingPlatform::DetachAll() {
    for (const Attached& a : _attachedObjects) {
        engine::Transform* rider = a.Rider.get();
        // The platform's own destruction marks the riders too until they leave its tree.
        if (rider && rider->parent() == &transform())
            rider->SetParent(a.OldParent.get(), true);
    }
    _attachedObjects.clear();
}

}  // namespace Game::Gameplay::Platforms
