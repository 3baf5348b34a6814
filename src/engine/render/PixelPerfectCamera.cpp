/*
 * Fits a camera's orthographic size and snap step to its viewport. LateUpdate does this for the
 * Camera on the same object, and RenderSystem calls Apply again just before drawing.
 */
#include "engine/render/PixelPerfectCamera.h"

#include <algorithm>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"

namespace engine::render {

WOODHEW_TYPE(PixelPerfectCamera, "Engine.Rendering.PixelPerfectCamera") {}

void PixelPerfectCamera::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("assetsPPU", assetsPPU_);
    v.Field("refResolutionX", refResolutionX_);
    v.Field("refResolutionY", refResolutionY_);
}

void PixelPerfectCamera::SetReferenceResolution(int x, int y) {
    if (x > 0) refResolutionX_ = x;
    if (y > 0) refResolutionY_ = y;
}

void PixelPerfectCamera::Apply(Camera& camera, int w, int h) {
    if (assetsPPU_ <= 0 || w <= 0 || h <= 0) return;
    int rx = std::max(1, refResolutionX_), ry = std::max(1, refResolutionY_);
    // Integer division drops the fraction, and a target below the reference size still gets 1.
    // 1920x1080 over 640x360 gives 3; at 32 pixels per unit a unit covers 96 pixels and the size
    // is 1080 / 192 = 5.625.
    pixelRatio_ = std::max(1, std::min(w / rx, h / ry));
    float pixelsPerUnit = static_cast<float>(pixelRatio_ * assetsPPU_);
    camera.SetOrthographicSize(static_cast<float>(h) / (2.0f * pixelsPerUnit));
    camera.SetPixelSnap(1.0f / pixelsPerUnit);
}

void PixelPerfectCamera::LateUpdate() {
    if (auto* cam = GetComponent<Camera>()) {
        Rect p = cam->pixelRect();
        Apply(*cam, static_cast<int>(p.width), static_cast<int>(p.height));
    }
}

}  // namespace engine::render
