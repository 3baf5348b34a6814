#pragma once
// The rescue bubble that carries a dead player in two-player play: it floats after the living
// hero until that hero's punch or axe pops it, which brings the player back. The second player's
// bubble gives up after 15 s and the second player is dropped.

#include <functional>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/di/Container.h"
#include "hero/characters/IKillable.h"

namespace engine::render {
class Sprite;
class SpriteRenderer;
}

namespace Game::Gameplay::Characters {

class IBubblesOwner;
class ISecondPlayerConnection;

class BubbleCharacter : public engine::Behaviour, public IKillable, public engine::di::IInjectable {
public:
    static constexpr engine::Vec2 kFollowOffset{1.4f, 1.5f};
    static constexpr float kFollowSpeed = 3;
    static constexpr float kDisconnectTime = 15;

    // Never alive, so enemies and hazards leave it alone.
    bool Alive() const override { return false; }
    // Only the heroes' punch and axe pop it, once; every other hit answers false.
    bool TakeDamage(int amount, DamageSources source, engine::Transform* aggressor) override;
    void Heal(int amount) override {}

    // The main player's bubble shows the lumberjack, the second player's the bear.
    void SetPlayer(bool main);
    bool IsMainPlayer() const { return _isMainPlayer; }
    void SetTargetToFollow(engine::Transform* target) { _targetToFollow.Reset(target); }
    // Runs once, when the bubble is popped.
    void SetDestroyedCallback(std::function<void()> callback) { _destroyedCallback = std::move(callback); }

    void Fields(engine::FieldVisitor& v) override;
    void InjectDependencies(engine::di::Injector& in) override;
    void Update() override;

private:
    void DestroySelf();

    engine::Ref<engine::render::SpriteRenderer> _characterSpriteRenderer;
    engine::Ref<engine::render::Sprite> _woodhew;
    engine::Ref<engine::render::Sprite> _bear;
    ISecondPlayerConnection* _inputPlayersManager = nullptr;
    IBubblesOwner* _playersController = nullptr;
    engine::Ref<engine::Transform> _targetToFollow;
    std::function<void()> _destroyedCallback;
    float _disconnectTimer = 0;
    bool _isMainPlayer = false;
    // Popped or given up: a second hit in the same frame must not run the callback again.
    bool _done = false;
};

}  // namespace Game::Gameplay::Characters
