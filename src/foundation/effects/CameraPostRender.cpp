/*
 * Keeps a list of callbacks and runs them after the camera has rendered, isolating each one's
 * matrix changes and failures from the others. Registration only edits the list; the drawing
 * happens in OnPostRender.
 */
#include "foundation/effects/CameraPostRender.h"

#include <algorithm>
#include <exception>

#include "engine/core/Log.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/ImmediateDraw.h"

namespace Game::Graphics {

WOODHEW_TYPE(CameraPostRender, "Game.Graphics.CameraPostRender") {}

void CameraPostRender::RegisterCallback(Callback callback) { _callbacks.push_back(std::move(callback)); }

void CameraPostRender::UnregisterCallback(const Callback& callback) {
    auto it = std::find(_callbacks.begin(), _callbacks.end(), callback);
    // Erasing a single entry keeps the others in order, and an unknown callback is ignored.
    if (it != _callbacks.end()) _callbacks.erase(it);
}

void CameraPostRender::OnPostRender(engine::render::Camera&) {
    using engine::render::ImmediateDraw;
    // A snapshot: a callback that (wrongly) registers or unregisters cannot break the walk.
    const std::vector<Callback> callbacks = _callbacks;
    for (const Callback& callback : callbacks) {
        if (!callback.Call()) continue;
        ImmediateDraw::PushMatrix();
        // The exception is caught inside the push and pop, so the matrix is still restored and
        // later callbacks still run.
        try {
            callback.Call()();
        } catch (const std::exception& e) {
            engine::Log::Error(std::string("CameraPostRender callback failed: ") + e.what());
        }
        ImmediateDraw::PopMatrix();
    }
}

}  // namespace Game::Graphics
