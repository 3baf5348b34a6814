#pragma once
// The root of a UI tree. A root canvas covers the screen: its rect is the screen divided by its
// scale factor (from a CanvasScaler beside it when there is one), so that one canvas unit is
// scaleFactor screen pixels and world positions under it are screen pixels from the bottom-left.
// Root canvases draw over the world cameras in sortingOrder (then creation) order; within a
// canvas, children draw after their parent and in sibling order. A nested canvas with
// overrideSorting draws as a layer of its root canvas: the root's own content and such nested
// canvases are drawn by their sortingOrder (ties in tree order).

#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.h"

namespace engine::ui {

class RectTransform;

// Every mode is drawn in screen space for now; world-space canvases are not needed by the game.
enum class RenderMode { ScreenSpaceOverlay = 0, ScreenSpaceCamera = 1, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    RenderMode renderMode() const { return renderMode_; }
    void SetRenderMode(RenderMode m) { renderMode_ = m; }
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }
    // Nested canvases only: sort by this canvas's own order among the root canvas's layers.
    bool overrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool on) { overrideSorting_ = on; }
    float scaleFactor() const { return scaleFactor_; }
    // Used when no CanvasScaler drives it.
    void SetScaleFactor(float s);
    float referencePixelsPerUnit() const { return referencePixelsPerUnit_; }

    bool isRootCanvas() const;
    Canvas* rootCanvas();
    RectTransform& rectTransform() const;

    // Engine side: enabled root canvases in draw order; sizing of a root canvas to the screen.
    static std::vector<Canvas*> RootCanvases();
    static const std::vector<Canvas*>& All() { return all_; }
    void FitToScreen(int width, int height);
    uint32_t creationOrder() const { return creationOrder_; }

    void Fields(FieldVisitor& v) override;
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    RenderMode renderMode_ = RenderMode::ScreenSpaceOverlay;
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
    float scaleFactor_ = 1;
    float referencePixelsPerUnit_ = 100;
    uint32_t creationOrder_ = 0;
    static inline std::vector<Canvas*> all_;
};

}  // namespace engine::ui
