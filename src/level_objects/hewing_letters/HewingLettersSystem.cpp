/*
 * Registers the letters counter under its type name; its behaviour is defined inline in the class.
 */
#include "level_objects/hewing_letters/HewingLettersSystem.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::HewingLetters {

WOODHEW_TYPE(HewingLettersSystem, "Game.Gameplay.HewingLetters.HewingLettersSystem") {}

}  // namespace Game::Gameplay::HewingLetters
