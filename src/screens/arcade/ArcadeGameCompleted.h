#pragma once
#include "foundation/world_events/IWorldEvent.h"

class ArcadeMachine;

// An arcade game ended; the cabinet is none for a game started from the main menu.
struct ArcadeGameCompleted : Game::Gameplay::WorldEvents::IWorldEvent {
    ArcadeGameCompleted(int score, ArcadeMachine* arcadeMachine) : Score(score), ArcadeMachine(arcadeMachine) {}
    int Score;
    ::ArcadeMachine* ArcadeMachine;
};
