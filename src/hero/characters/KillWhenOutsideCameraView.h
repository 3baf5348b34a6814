#pragma once
// Kills whatever it sits on once its sprite has been out of every camera's view for too long:
// 4 s after creation if never seen, 2 s after it was last seen.

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine::render {
class SpriteRenderer;
}

namespace Game::Gameplay::Characters {
class IKillable;
}

namespace Game::Gameplay::Characters::Woodhew {

class KillWhenOutsideCameraView : public engine::Behaviour {
public:
    static constexpr float kFirstGrace = 4;
    static constexpr float kOutOfViewTime = 2;
    static constexpr int kKillDamage = 9999999;

    float KillTimer() const { return _killTimer; }

    void Fields(engine::FieldVisitor& v) override;
    void Awake() override;
    void Update() override;

private:
    engine::Ref<engine::render::SpriteRenderer> _spriteRenderer;
    float _killTimer = kFirstGrace;
    engine::Ref<IKillable> _killable;
};

}  // namespace Game::Gameplay::Characters::Woodhew
