/*
 * Carries who used which cabinet, and as which hero, to the event's handlers; both pointers are
 * plain copies, so the event neither owns nor frees what they point to.
 */
#pragma once
#include "foundation/model/GameModel.h"
#include "foundation/world_events/IWorldEvent.h"

namespace engine::input {
class Player;
}

class ArcadeMachine;

// A hero used an arcade cabinet in a level.
struct StartArcadeGameEvent : Game::Gameplay::WorldEvents::IWorldEvent {
    StartArcadeGameEvent(engine::input::Player* playerInput, ArcadeMachine* arcadeMachine, Game::Character character)
        : PlayerInput(playerInput), ArcadeMachine(arcadeMachine), Character(character) {}
    engine::input::Player* PlayerInput;
    ::ArcadeMachine* ArcadeMachine;
    Game::Character Character;
};
