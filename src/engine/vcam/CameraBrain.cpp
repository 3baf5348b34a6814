/*
 * Drives the real camera from the virtual ones. Each late update the system refreshes groups, then
 * virtual cameras, then brains, since each stage reads the results of the one before. A brain
 * picks the live camera, starts a blend or cuts when it changes, and writes the resulting position
 * and size to its own object.
 */
#include "engine/vcam/CameraBrain.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/vcam/CameraRegistry.h"
#include "engine/vcam/CameraTargetGroup.h"

namespace engine::vcam {

WOODHEW_ENUM(BlendStyle, "Engine.Cameras.BlendStyle", {{"Cut", 0}, {"EaseInOut", 1}, {"Linear", 2}});
WOODHEW_TYPE(CameraBrain, "Engine.Cameras.CameraBrain") {}

void CameraBlend::Fields(FieldVisitor& v) {
    v.Field("style", style);
    v.Field("time", time);
}

void CustomBlend::Fields(FieldVisitor& v) {
    v.Field("from", from);
    v.Field("to", to);
    v.Field("blend", blend);
}

void CameraBrain::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("defaultBlend", defaultBlend);
    v.Field("customBlends", customBlends);
    v.Field("ignoreTimeScale", ignoreTimeScale);
}

void CameraBrain::OnEnable() { EnabledList<CameraBrain>::Add(this); }
void CameraBrain::OnDisable() { EnabledList<CameraBrain>::Remove(this); }

// The first matching entry wins, so specific pairs must stand before "*" ones: with "*" to "Boss"
// listed ahead of "Cave" to "Boss", the second is not reached.
CameraBlend CameraBrain::BlendFor(const VirtualCamera* from, const VirtualCamera& to) const {
    const std::string fromName = from ? from->gameObject().name() : "";
    const std::string& toName = to.gameObject().name();
    for (auto& c : customBlends)
        if ((c.from == fromName || c.from == "*") && (c.to == toName || c.to == "*")) return c.blend;
    return defaultBlend;
}

// Remembers the view as shown, mid-blend values included, because the next blend starts from it.
void CameraBrain::Apply(const CameraState& s) {
    shown_ = s;
    hasShown_ = true;
    transform().SetPosition(s.position);
    if (auto* cam = GetComponent<render::Camera>()) cam->SetOrthographicSize(s.orthographicSize);
}

void CameraBrain::UpdateBrain(float dt) {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* v : EnabledList<VirtualCamera>::All()) {
        if (!v->isActiveAndEnabled()) continue;
        // Priorities 10, 10 and 5 with activation orders 3, 5 and 9 pick the second camera: order
        // counts only between equal priorities.
        if (!best || v->priority > best->priority ||
            (v->priority == best->priority && v->ActivationOrder() > best->ActivationOrder()))
            best = v;
    }
    // With no enabled camera the last view stays and a running blend is held.
    if (!best) return;
    // Only the chosen camera's flag is taken; one warped while not live keeps it and cuts when it
    // goes live.
    bool warped = best->ConsumeWarp();
    if (best != live_.get()) {
        CameraBlend blend = BlendFor(live_.get(), *best);
        if (!hasShown_ || warped || blend.style == BlendStyle::Cut || blend.time <= 0) {
            blendDuration_ = 0;
        } else {
            // Starts from the view on screen, not the old camera's state, so interrupting a blend
            // causes no jump.
            blendFrom_ = shown_;
            blendElapsed_ = 0;
            blendDuration_ = blend.time;
            blendStyle_ = blend.style;
        }
        live_.Reset(best);
    } else if (warped) {
        // The live camera jumped, so a blend still running towards it ends at once.
        blendDuration_ = 0;
    }
    const CameraState& target = best->State();
    if (blendDuration_ > 0) blendElapsed_ += dt;
    // Frame times are floats: a blend within 10 us of its end has ended.
    if (blendDuration_ > 0 && blendElapsed_ < blendDuration_ - 1e-5f) {
        float t = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
        // Smoothstep: 0.5 s into a 2 s blend gives t = 0.25, eased to 0.156, so a size going from
        // 5 to 9 shows 5.625.
        if (blendStyle_ == BlendStyle::EaseInOut) t = t * t * (3.0f - 2.0f * t);
        // The end point is this frame's state, so the blend keeps up with a moving camera.
        Apply({Vec3::LerpUnclamped(blendFrom_.position, target.position, t),
               blendFrom_.orthographicSize + (target.orthographicSize - blendFrom_.orthographicSize) * t});
    } else {
        blendDuration_ = 0;
        Apply(target);
    }
}

namespace {

class VirtualCameraSystem final : public EngineSystem {
public:
    std::string_view Name() const override { return "vcam"; }
    void OnLateUpdate() override {
        // The loops walk copies, so enabling or disabling during an update cannot invalidate the
        // iteration.
        auto groups = EnabledList<CameraTargetGroup>::All();
        for (CameraTargetGroup* g : groups) g->UpdatePosition();
        auto cams = EnabledList<VirtualCamera>::All();
        for (VirtualCamera* v : cams) v->UpdateState(Time::DeltaTime());
        auto brains = EnabledList<CameraBrain>::All();
        for (CameraBrain* b : brains) b->UpdateBrain(b->ignoreTimeScale ? Time::UnscaledDeltaTime() : Time::DeltaTime());
    }
};

}  // namespace

void Install(Engine& engine) { engine.AddSystem(std::make_unique<VirtualCameraSystem>()); }

}  // namespace engine::vcam
