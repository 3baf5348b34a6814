#pragma once
// One camera's world: picks the renderers it sees (culling mask and view rect), sorts them
// (sorting layer, order in layer, farther first, creation order) and builds their batches.

#include <cstdint>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/SpriteBatch.h"

namespace engine::render {

class Camera;

class WorldPass {
public:
    struct Stats {
        int visible = 0;
        int culled = 0;
    };

    // Fills batch with everything camera sees through view; time drives animations and scrolling.
    Stats Build(const Camera& camera, const View& view, double time, SpriteBatch& batch);

private:
    // One 128-bit key per visible renderer, compared in a single step: sorting layer and order,
    // depth (farther first), creation order, and the renderer's slot in the visible list.
    using Key = unsigned __int128;
    // Renderers store their quads in the order they are found (close in memory); the sorted
    // order then only writes indices.
    struct Range {
        uint32_t first, count;
        Renderer* deferred;  // draws many quads: drawn in its turn instead of stored first
    };
    std::vector<Key> keys_;
    std::vector<Key> scratch_;
    std::vector<Range> ranges_;
};

}  // namespace engine::render
