#pragma once
// The base of everything the cameras draw in the world: sprite renderers, tile map renderers,
// particle systems. It holds the sorting (layer, order in layer), the per-instance material and
// the visibility test; the render pass sorts renderers by sorting layer, then order, then depth
// (farther first), then creation order, so equal keys keep a stable order.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteBatch.h"

namespace engine::render {

class Camera;

struct DrawContext {
    const Camera& camera;
    View view;
    SpriteBatch& batch;
    double time;  // game time, for animations and scrolling
};

class Renderer : public Behaviour {
public:
    ~Renderer() override;

    // Sorting.
    const std::string& sortingLayerName() const { return sortingLayerName_; }
    void SetSortingLayerName(std::string name);
    int sortingLayerID() const { return sortingLayerID_; }
    void SetSortingLayerID(int id);
    int sortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // This renderer's own material parameters.
    Material& material() { return material_; }
    const Material& material() const { return material_; }

    // Masks: whether sprite masks cut this renderer.
    SpriteMaskInteraction maskInteraction() const { return maskInteraction_; }
    void SetMaskInteraction(SpriteMaskInteraction m) { maskInteraction_ = m; }

    // Extent in world space and visibility.
    virtual Bounds bounds() const = 0;
    // Drawn by a camera in the last rendered frame.
    bool isVisible() const;
    bool IsVisibleFrom(const Camera& camera) const;

    void Fields(FieldVisitor& v) override;
    void OnAfterDeserialize() override;
    void OnEnable() override;
    void OnDisable() override;

    // Engine side: the enabled renderers of active objects, and drawing.
    static const std::vector<Renderer*>& All();
    // Called once per camera before Draw: the bounds for culling; a renderer may keep what it
    // computed for its Draw that follows.
    virtual Bounds PrepareBounds() { return bounds(); }
    virtual void Draw(DrawContext& context) = 0;
    // Tile maps and particle systems: drawn in their turn rather than staged and copied.
    virtual bool DrawsManyQuads() const { return false; }
    uint32_t creationOrder() const { return creationOrder_; }
    void MarkVisible(int64_t frame) { lastVisibleFrame_ = frame; }

protected:
    Renderer();

private:
    void Register();
    void Unregister();

    std::string sortingLayerName_ = "Default";
    int sortingLayerID_ = 0;
    int sortingOrder_ = 0;
    SpriteMaskInteraction maskInteraction_ = SpriteMaskInteraction::None;
    Material material_;
    uint32_t creationOrder_;
    int32_t registryIndex_ = -1;
    int64_t lastVisibleFrame_ = -10;
};

}  // namespace engine::render
