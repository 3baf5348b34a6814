#pragma once
// An orthographic camera. It draws the renderers of the layers in its culling mask into its
// viewport (a rect of the screen or of its target texture, in fractions), after clearing it to its
// background colour; cameras draw in order of depth, those with a target texture first.
// Screen points are target pixels from the bottom-left corner; viewport points are fractions.

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/LayerMask.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/SpriteBatch.h"

namespace engine::render {

enum class CameraClearFlags { SolidColor = 0, Nothing = 1 };

class Camera final : public Behaviour {
public:
    // Settings.
    float orthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size);
    Color backgroundColor() const { return backgroundColor_; }
    void SetBackgroundColor(Color c) { backgroundColor_ = c; }
    CameraClearFlags clearFlags() const { return clearFlags_; }
    void SetClearFlags(CameraClearFlags f) { clearFlags_ = f; }
    LayerMask cullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask m) { cullingMask_ = m; }
    float depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    Rect rect() const { return rect_; }
    void SetRect(Rect r) { rect_ = r; }
    RenderTexture* targetTexture() const { return targetTexture_.get(); }
    void SetTargetTexture(RenderTexture* t) { targetTexture_.Reset(t); }
    bool orthographic() const { return true; }

    // Geometry of the view.
    Vec2Int targetSize() const;
    Rect pixelRect() const;
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;
    Rect WorldViewRect() const;
    // The world point at the viewport's centre (snapped to pixels by a pixel-perfect camera).
    Vec2 ViewCenter() const;
    View ViewFor(int pixelWidth, int pixelHeight) const;

    // Conversions. As for a camera looking along +z, a world point lies z units in front of the camera.
    Vec3 ScreenToWorldPoint(Vec3 screen) const;
    Vec3 WorldToScreenPoint(Vec3 world) const;
    Vec3 ViewportToWorldPoint(Vec3 viewport) const;
    Vec3 WorldToViewportPoint(Vec3 world) const;
    Vec3 ScreenToViewportPoint(Vec3 screen) const;
    Vec3 ViewportToScreenPoint(Vec3 viewport) const;

    // Raised after this camera has drawn its frame; handlers may draw with ImmediateDraw.
    Event<Camera&> onPostRender;

    // Pixel snapping of the view centre in world units (0: none); set by PixelPerfectCamera.
    void SetPixelSnap(float worldUnitsPerPixel) { pixelSnap_ = worldUnitsPerPixel; }

    // The enabled camera tagged "MainCamera", or null; every enabled camera in draw order.
    static Camera* main();
    static std::vector<Camera*> allCameras();

    void Fields(FieldVisitor& v) override;
    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;

private:
    void Unregister();

    float orthographicSize_ = 5;
    Color backgroundColor_{0.19f, 0.3f, 0.47f, 1};
    CameraClearFlags clearFlags_ = CameraClearFlags::SolidColor;
    LayerMask cullingMask_ = LayerMask::Everything();
    float depth_ = 0;
    Rect rect_{0, 0, 1, 1};
    Ref<RenderTexture> targetTexture_;
    float pixelSnap_ = 0;
    uint32_t order_ = 0;
    bool registered_ = false;
};

// A component on a camera's object that draws after the camera (the game's post-render hooks).
class IPostRender {
public:
    virtual ~IPostRender() = default;
    virtual void OnPostRender(Camera& camera) = 0;
};

}  // namespace engine::render
