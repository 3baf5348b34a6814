#pragma once
// A belt "width" tiles long that carries every raycast-moved body standing on it at "speed", to
// the right when "move_right", and runs its loop frames. It carries riders whatever their one-way
// drop timer says, and in the editor too.

#include <cstdint>
#include <vector>

#include "engine/core/LayerMask.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Sprite.h"
#include "hero/RaycastController.h"

namespace engine::render {
class SpriteRenderer;
}
namespace Game::Gameplay::Common {
class PrefabProperties;
}

namespace Game::Gameplay::Common {

class ConveyorBelt : public RaycastController {
public:
    static constexpr int32_t kMaxWidth = 512;

    void SetupBeltSize();
    void GetPassengers();
    void Animate();
    void PopulateProperties();

    const std::vector<engine::Ref<engine::Transform>>& Passengers() const { return _passengers; }
    int32_t FrameIndex() const { return _frameIndex; }

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    void ReadMotion();

    engine::Ref<PrefabProperties> _prefabProperties;
    std::vector<engine::Ref<engine::render::Sprite>> _beltLoopFrames;
    engine::Ref<engine::Transform> _beltEndingLeft;
    engine::Ref<engine::Transform> _beltEndingRight;
    float _endingWidth = 1;
    float _rayStep = 0.3f;
    engine::LayerMask _passengersMask;

    int32_t _beltWidth = 0;
    std::vector<engine::Ref<engine::render::SpriteRenderer>> _beltLoopSpriteRenderers;
    int32_t _frameIndex = 0;
    float _frameTimer = 0;
    float _speed = 0;
    bool _moveRight = false;
    std::vector<engine::Ref<engine::Transform>> _passengers;
};

// A mark that belt templates carry; no fields and no behaviour.
class ConveyorBeltEffector : public engine::Behaviour {};

}  // namespace Game::Gameplay::Common
