#pragma once
// A physics platform that follows a list of world points at "_speed" and carries what touches it
// by adopting it as a child. It may wait at a point for seconds or for a player, loop, jump back to
// its start or stop at the end. Its riders go back to their old parents when they leave it, and
// when the platform is disabled or destroyed, so it never takes them along.

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/Transform.h"

namespace Game::Gameplay::Platforms {

class MovingPlatform : public engine::Behaviour {
public:
    enum class MovingBehaviours { Stay = 0, Loop = 1, LoopButBackInstantToStart = 2, FinishAtTheEnd = 3 };
    enum class States { WaitingForPlayer = 0, Waiting = 1, WaitingForOrder = 2, Moving = 3, Done = 4 };
    struct PointInfo {
        engine::Vec2 Position;
        bool waitForPlayer = false;
        int32_t waitingTime = 0;
        void Fields(engine::FieldVisitor& v);
    };

    int32_t NextPoint() const;
    bool IsFirstPoint() const { return _currentPoint == 0; }
    bool IsLastPoint() const { return _currentPoint + 1 == static_cast<int32_t>(_points.size()); }
    void MoveToTheNextPoint();
    void GetNextOrder(States previous);

    States State() const { return _state; }
    MovingBehaviours Behaviour() const { return _movingBehaviour; }
    int32_t CurrentPoint() const { return _currentPoint; }
    size_t AttachedCount() const { return _attachedObjects.size(); }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnCollisionEnter2D(const engine::Collision2D& collision) override;
    void OnCollisionExit2D(const engine::Collision2D& collision) override;

private:
    struct Attached {
        engine::Ref<engine::Transform> Rider;
        engine::Ref<engine::Transform> OldParent;
    };

    engine::Routine Move(int32_t startIndex, int32_t endIndex);
    engine::Routine Wait(int32_t seconds);
    void Place(engine::Vec2 position);
    void DetachAll();

    MovingBehaviours _movingBehaviour = MovingBehaviours::Stay;
    bool _startOnEnter = false;
    float _speed = 2;
    std::vector<PointInfo> _points;
    States _state = States::Done;
    int32_t _currentPoint = 0;
    std::vector<Attached> _attachedObjects;
    bool _moveBackwards = false;
    // Legs of no length in a row; after a whole lap of them the next leg waits a frame, so points
    // that all coincide cannot spin for ever inside one frame.
    int32_t _instantLegs = 0;
};

}  // namespace Game::Gameplay::Platforms
