/*
 * Collects the renderers a camera sees, sorts them by one packed integer key and fills the batch
 * in that order. Ordinary renderers draw at once into staged quads and are later emitted by range;
 * those that draw many quads wait and draw in their sorted turn. The low bits of a key lead back
 * to the matching range, so the two lists must grow together.
 */
#include "engine/render/WorldPass.h"

#include <algorithm>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"

namespace engine::render {
namespace {

// Shifts signed values to unsigned so that they compare correctly as integers. Layer 0 with order
// -1 gives 0x807FFF, just below order 0 at 0x808000. Values outside the ranges share the end
// value.
uint32_t SortKey(int layer, int order) {
    uint32_t l = static_cast<uint32_t>(std::clamp(layer + 128, 0, 255));
    uint32_t o = static_cast<uint32_t>(std::clamp(order + 32768, 0, 65535));
    return (l << 16) | o;
}

// LSD radix sort of the keys, one byte at a time, skipping bytes that are the same in every key
// (most of them: few layers and orders, one depth). Much cheaper than comparisons for 10k keys.
void RadixSort(std::vector<unsigned __int128>& keys, std::vector<unsigned __int128>& scratch) {
    const size_t n = keys.size();
    if (n < 64) {
        std::sort(keys.begin(), keys.end());
        return;
    }
    static thread_local std::vector<uint32_t> counts;
    counts.assign(16 * 256, 0);
    // One count serves all passes, because reordering the keys does not change how often a byte
    // occurs.
    for (auto k : keys)
        for (int d = 4; d < 16; ++d) ++counts[static_cast<size_t>(d * 256 + static_cast<int>((k >> (8 * d)) & 0xFF))];
    scratch.resize(n);
    // The low four bytes are the renderer's slot, a payload: creation order already makes keys unique.
    for (int d = 4; d < 16; ++d) {
        uint32_t* c = counts.data() + d * 256;
        bool trivial = false;
        for (int b = 0; b < 256 && !trivial; ++b) trivial = c[b] == n;
        if (trivial) continue;
        // Counts become start positions: 2, 0, 3 turns into 0, 2, 2. Filling forwards keeps equal
        // bytes in their earlier order, which the passes for higher bytes rely on.
        uint32_t sum = 0;
        for (int b = 0; b < 256; ++b) {
            uint32_t v = c[b];
            c[b] = sum;
            sum += v;
        }
        for (auto k : keys) scratch[c[static_cast<size_t>((k >> (8 * d)) & 0xFF)]++] = k;
        keys.swap(scratch);
    }
}

}  // namespace

// Floats as unsigned integers in the same order.
uint32_t OrderedBits(float f) {
    uint32_t u;
    std::memcpy(&u, &f, sizeof u);
    // Negative floats grow in bits as they fall in value, so they are inverted; others get the top
    // bit. Thus -1 gives 0x407FFFFF, below 0x80000000 for 0.
    return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

WorldPass::Stats WorldPass::Build(const Camera& camera, const View& view, double time, SpriteBatch& batch) {
    Stats stats;
    keys_.clear();
    ranges_.clear();
    batch.SetStaging(true);
    DrawContext ctx{camera, view, batch, time};
    const LayerMask mask = camera.cullingMask();
    const Rect& r = view.world;
    const int64_t frame = Time::FrameCount();
    for (Renderer* ren : Renderer::All()) {
        if (!mask.Contains(ren->gameObject().layer())) continue;
        Bounds b = ren->PrepareBounds();
        // Bounds that only touch the view's edge still count as visible.
        if (b.center.x + b.extents.x < r.xMin() || b.center.x - b.extents.x > r.xMax() ||
            b.center.y + b.extents.y < r.yMin() || b.center.y - b.extents.y > r.yMax()) {
            ++stats.culled;
            continue;
        }
        ren->MarkVisible(frame);
        Range range{static_cast<uint32_t>(batch.quadCount()), 0, nullptr};
        if (ren->DrawsManyQuads()) {
            range.deferred = ren;
        } else {
            ren->Draw(ctx);
            range.count = static_cast<uint32_t>(batch.quadCount()) - range.first;
            // Leaves before either list grows, so keys and slots still match.
            if (range.count == 0) continue;
        }
        // Inverting the depth bits makes a larger z sort first. The slot is the index that the
        // range pushed below will get.
        Key key = (static_cast<Key>(SortKey(ren->sortingLayerID(), ren->sortingOrder())) << 96) |
                  (static_cast<Key>(~OrderedBits(b.center.z)) << 64) | (static_cast<Key>(ren->creationOrder()) << 32) |
                  static_cast<Key>(ranges_.size());
        keys_.push_back(key);
        ranges_.push_back(range);
    }
    RadixSort(keys_, scratch_);
    // Staging ends before the sorted loop, because deferred renderers now draw straight into their
    // place.
    batch.SetStaging(false);
    for (Key k : keys_) {
        // The cast keeps the low 32 bits, which hold the slot.
        const Range& r = ranges_[static_cast<size_t>(static_cast<uint32_t>(k))];
        if (r.deferred) r.deferred->Draw(ctx);
        else batch.EmitQuads(r.first, r.count);
    }
    stats.visible = static_cast<int>(keys_.size());
    return stats;
}

}  // namespace engine::render
