#pragma once
// Makes the game-services client of this platform (only the stub exists here).

namespace engine {
class GameObject;
}

namespace QTools::Modules::GameCenter {

class IGameCenter;

class GameCenterFactory {
public:
    // Adds the client to `host`; without a host, to a new "Native Platform" object kept across loads.
    static IGameCenter* Create(engine::GameObject* host);
};

}  // namespace QTools::Modules::GameCenter
