#pragma once
// The gate at the end of a world: its first frame is closed, its last open.

#include <functional>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine::render {
class Sprite;
}
namespace engine::ui {
class Image;
}

namespace Game::UI::Views {

class WorldMapBarrier : public engine::Behaviour {
public:
    static constexpr float kFrameTime = 0.05f;

    void SetGateState(bool open);
    // Plays the frames from closed to open, then the callback.
    void OpenGate(std::function<void()> callback);

    void Fields(engine::FieldVisitor& v) override;

private:
    engine::Routine Co_OpenGate(std::function<void()> callback);
    void Show(engine::render::Sprite* sprite);

    engine::Ref<engine::ui::Image> _barrier;
    std::vector<engine::Ref<engine::render::Sprite>> _barrierFrames;
};

}  // namespace Game::UI::Views
