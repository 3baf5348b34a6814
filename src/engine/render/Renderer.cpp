/*
 * Keeps a shared list of enabled renderers and answers the sorting and visibility questions common
 * to them. OnEnable adds a renderer to the list, and OnDisable or the destructor takes it out;
 * each renderer remembers its own index, so neither step searches. The sorting layer is held as
 * both name and id, and the setters always derive one from the other so that the two agree.
 */
#include "engine/render/Renderer.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/SortingLayer.h"

namespace engine::render {
namespace {
std::vector<Renderer*>& Registry() {
    static std::vector<Renderer*> all;
    return all;
}
uint32_t nextCreationOrder = 0;
}  // namespace

WOODHEW_ENUM(SpriteMaskInteraction, "Engine.Rendering.SpriteMaskInteraction",
             {{"None", 0}, {"VisibleInsideMask", 1}, {"VisibleOutsideMask", 2}});

Renderer::Renderer() : creationOrder_(nextCreationOrder++) {}

Renderer::~Renderer() { Unregister(); }

void Renderer::SetSortingLayerName(std::string name) {
    // The name goes to an id and back, so an unknown one is stored as "Default" with id 0 rather
    // than as given.
    sortingLayerID_ = SortingLayer::NameToID(name);
    sortingLayerName_ = SortingLayer::IDToName(sortingLayerID_);
}

void Renderer::SetSortingLayerID(int id) {
    // The name comes first here: an unknown id such as 7 becomes "Default", and looking that up
    // then gives id 0.
    sortingLayerName_ = SortingLayer::IDToName(id);
    sortingLayerID_ = SortingLayer::NameToID(sortingLayerName_);
}

void Renderer::Fields(FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("sortingLayerName", sortingLayerName_);
    v.Field("sortingOrder", sortingOrder_);
    v.Field("maskInteraction", maskInteraction_);
}

// Fields visits only the layer's name, so the id has to be rebuilt once loading is done.
void Renderer::OnAfterDeserialize() { SetSortingLayerName(sortingLayerName_); }

// One frame of slack: at frame 50 a mark from 49 still counts, one from 48 does not.
bool Renderer::isVisible() const { return lastVisibleFrame_ >= Time::FrameCount() - 1; }

bool Renderer::IsVisibleFrom(const Camera& camera) const {
    if (!camera.cullingMask().Contains(gameObject().layer())) return false;
    Bounds b = bounds();
    Rect view = camera.WorldViewRect();
    Vec3 mn = b.min(), mx = b.max();
    // Touching edges count as visible, and depth is ignored.
    return mx.x >= view.xMin() && mn.x <= view.xMax() && mx.y >= view.yMin() && mn.y <= view.yMax();
}

void Renderer::OnEnable() { Register(); }
void Renderer::OnDisable() { Unregister(); }

void Renderer::Register() {
    if (registryIndex_ >= 0) return;
    auto& all = Registry();
    registryIndex_ = static_cast<int32_t>(all.size());
    all.push_back(this);
}

void Renderer::Unregister() {
    if (registryIndex_ < 0) return;
    auto& all = Registry();
    Renderer* last = all.back();
    // The last entry fills the gap, so removal takes constant time but changes the list's order.
    // If this renderer is itself the last, it is written over itself, which is why its index is
    // reset to -1 only at the end.
    all[static_cast<size_t>(registryIndex_)] = last;
    last->registryIndex_ = registryIndex_;
    all.pop_back();
    registryIndex_ = -1;
}

const std::vector<Renderer*>& Renderer::All() { return Registry(); }

}  // namespace engine::render
