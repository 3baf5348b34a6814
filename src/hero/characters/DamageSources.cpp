/*
 * Registers the damage sources under their full type name, pairing each enumerator's text with its
 * number. The pairs are written by hand, so a value added or renumbered in the enum needs the same
 * change here.
 */
#include "hero/characters/DamageSources.h"

#include "engine/core/TypeRegistry.h"

namespace Game::Gameplay::Characters {

WOODHEW_ENUM(DamageSources, "Game.Gameplay.Characters.DamageSources",
             {{"Unknown", 0},
              {"WoodhewAttack", 1},
              {"WoodhewAxe", 2},
              {"WoodhewJumpAttack", 3},
              {"WoodhewJump", 4},
              {"WoodhewDash", 5},
              {"EnemyAttack", 6},
              {"Bullet", 7},
              {"World", 8},
              {"WorldInstantKill", 9},
              {"ThrownObject", 10},
              {"BulletTaser", 11},
              {"Water", 12},
              {"Explosion", 13},
              {"WorldElectricity", 14}});

}  // namespace Game::Gameplay::Characters
