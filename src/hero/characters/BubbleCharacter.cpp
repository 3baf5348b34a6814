#include "hero/characters/BubbleCharacter.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Characters {

WOODHEW_TYPE(BubbleCharacter, "Game.Gameplay.Characters.BubbleCharacter") {}

}  // namespace Game::Gameplay::Characters
