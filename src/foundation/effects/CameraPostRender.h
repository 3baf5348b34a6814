#pragma once
// Sits on a camera and runs argument-less callbacks after that camera has drawn a frame, in
// registration order (duplicates allowed), each between a push and a pop of the immediate-draw
// matrix, so one callback's matrix changes never reach the next. The editor's grid draws here.
//
//   _cameraPostRender->RegisterCallback({this, &MapEditorGridView::Render});

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/render/Camera.h"

namespace Game::Graphics {

class CameraPostRender : public engine::Behaviour, public engine::render::IPostRender {
public:
    using Callback = engine::EventHandler<>;

    void RegisterCallback(Callback callback);
    // Removes the first registration equal to callback (same object and method, or same key).
    void UnregisterCallback(const Callback& callback);
    size_t CallbackCount() const { return _callbacks.size(); }

    void OnPostRender(engine::render::Camera& camera) override;

private:
    std::vector<Callback> _callbacks;
};

}  // namespace Game::Graphics
