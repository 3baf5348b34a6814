#pragma once

namespace Game::Input {

// The four character buttons; each stands for the input action of the same name.
enum class CharacterInputActions { Jump = 0, Attack = 1, Action = 2, AttackThrow = 3 };

}  // namespace Game::Input
