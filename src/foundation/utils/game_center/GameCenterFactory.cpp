/*
 * Attaches the game-services client to an object and returns it through its interface. Nothing is
 * cached: each call adds another component, and each call without a host makes another object as
 * well.
 */
#include "foundation/utils/game_center/GameCenterFactory.h"

#include "engine/core/GameObject.h"
#include "engine/core/Objects.h"
#include "foundation/utils/game_center/GameCenterNull.h"

namespace QTools::Modules::GameCenter {

IGameCenter* GameCenterFactory::Create(engine::GameObject* host) {
    if (!host) {
        host = &engine::GameObject::Create("Native Platform");
        engine::DontDestroyOnLoad(*host);
    }
    return &host->AddComponent<GameCenterNull>();
}

}  // namespace QTools::Modules::GameCenter
