#pragma once

namespace StateMachineSystem {

class StateMachine;

// A state of a StateMachine; at most one state of each class per machine.
class IState {
public:
    virtual ~IState() = default;
    virtual void OnInitialization(StateMachine& machine) = 0;
    virtual bool CanEnterState() = 0;
    virtual void OnStateEnter() = 0;
    virtual void OnStateExit() = 0;
    virtual void Tick() = 0;
    virtual void PhysicsTick() = 0;
    virtual void OfflineTick() = 0;
};

}  // namespace StateMachineSystem
