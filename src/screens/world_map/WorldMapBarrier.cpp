/*
 * Shows a gate through a list of sprites, either jumping to one end of it or stepping through it
 * in a routine that reports back when done.
 */
#include "screens/world_map/WorldMapBarrier.h"

#include "engine/core/Fields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"

namespace Game::UI::Views {

WOODHEW_TYPE(WorldMapBarrier, "Game.UI.Views.WorldMapBarrier") {}

void WorldMapBarrier::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_barrier", _barrier);
    v.Field("_barrierFrames", _barrierFrames);
}

void WorldMapBarrier::Show(engine::render::Sprite* sprite) {
    auto* image = _barrier.get();
    if (!image) return;
    image->SetSprite(sprite);
    image->SetNativeSize();
}

void WorldMapBarrier::SetGateState(bool open) {
    // front() and back() are undefined on an empty list. A single frame serves as both open and
    // closed.
    if (_barrierFrames.empty()) return;
    Show((open ? _barrierFrames.back() : _barrierFrames.front()).get());
}

void WorldMapBarrier::OpenGate(std::function<void()> callback) { StartRoutine(Co_OpenGate(std::move(callback))); }

// The callback is taken by value so that it lives on in the routine across the waits. Ten frames
// take about 0.5 s; with no frames it runs at once.
engine::Routine WorldMapBarrier::Co_OpenGate(std::function<void()> callback) {
    for (size_t i = 0; i < _barrierFrames.size(); ++i) {
        Show(_barrierFrames[i].get());
        co_await engine::WaitSeconds(kFrameTime);
    }
    if (callback) callback();
}

}  // namespace Game::UI::Views
