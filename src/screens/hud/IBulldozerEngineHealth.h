#pragma once
// What the boss health bar reads of the bulldozer's engine. The engine's health component belongs
// to the bosses and implements it; the bar needs nothing else of it.

namespace Game::UI {

class IBulldozerEngineHealth {
public:
    virtual ~IBulldozerEngineHealth() = default;
    virtual int HealthPoints() const = 0;
    virtual int MaxHealthPoints() const = 0;
};

}  // namespace Game::UI
