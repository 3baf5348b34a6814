#pragma once
// What dealt a hit. Values 1 to 5 are the heroes' own sources, which the heroes ignore.

#include <cstdint>

namespace Game::Gameplay::Characters {

enum class DamageSources : int32_t {
    Unknown = 0,
    WoodhewAttack = 1,
    WoodhewAxe = 2,
    WoodhewJumpAttack = 3,
    WoodhewJump = 4,
    WoodhewDash = 5,
    EnemyAttack = 6,
    Bullet = 7,
    World = 8,
    WorldInstantKill = 9,
    ThrownObject = 10,
    BulletTaser = 11,
    Water = 12,
    Explosion = 13,
    WorldElectricity = 14,
};

}  // namespace Game::Gameplay::Characters
