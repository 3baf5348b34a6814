/*
 * Plays short sprite effects on a fixed set of renderers that are reused rather than created per
 * effect. The Play overloads all end in StartEffect, which takes a free renderer, places it and
 * adds a PlayContext for it. Update advances the contexts and frees the renderers of finished
 * ones. A renderer's object being active is what marks it as taken, so anything that switches
 * these objects on or off changes what the pool can hand out.
 */
#include "foundation/effects/VfxPool.h"

#include <limits>

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace Game::Graphics {

WOODHEW_TYPE(VfxPool, "Game.Graphics.VfxPool") {}

void VfxPool::Fields(engine::FieldVisitor& v) {
    Behaviour::Fields(v);
    v.Field("_pooledObjectsCount", _pooledObjectsCount);
    v.Field("_vfxInfos", _vfxInfos);
}

void VfxPool::Start() { EnsurePool(); }

void VfxPool::EnsurePool() {
    // Start and TakeFreeRenderer both come here, so an effect played before Start still finds a
    // pool, and it is built only once.
    if (_poolMade) return;
    _poolMade = true;
    // A negative count would turn into a huge size_t; it is treated as 0, and the loop below then
    // creates nothing.
    _spriteRenderersPool.reserve(static_cast<size_t>(std::max(_pooledObjectsCount, 0)));
    _playContexts.reserve(100);
    for (int i = 0; i < _pooledObjectsCount; ++i) {
        auto& go = engine::GameObject::Create("SpriteRenderer:" + std::to_string(i), gameObject().scene());
        go.transform().SetParent(&transform(), false);
        _spriteRenderersPool.emplace_back(&go.AddComponent<engine::render::SpriteRenderer>());
        // Inactive means free, so each new renderer starts out available.
        go.SetActive(false);
    }
}

engine::render::SpriteRenderer* VfxPool::PooledRenderer(int index) const {
    if (index < 0 || index >= PooledCount()) return nullptr;
    return _spriteRenderersPool[static_cast<size_t>(index)].get();
}

int VfxPool::KeyToId(std::string_view key) const {
    // With duplicate keys the first entry wins.
    for (size_t i = 0; i < _vfxInfos.size(); ++i)
        if (_vfxInfos[i].Key == key) return static_cast<int>(i);
    return -1;
}

void VfxPool::Play(std::string_view key, engine::Vec3 worldPosition, bool flipX, int sortingOrder,
                   const std::string& sortingLayerName) {
    // An unknown key becomes -1, which the overload by id logs and rejects.
    Play(KeyToId(key), worldPosition, flipX, sortingOrder, sortingLayerName);
}

void VfxPool::Play(int id, engine::Vec3 worldPosition, bool flipX, int sortingOrder, const std::string& sortingLayerName) {
    if (id < 0 || id >= static_cast<int>(_vfxInfos.size())) {
        engine::Log::Error("incorrect vfx id");
        return;
    }
    const VfxInfo& info = _vfxInfos[static_cast<size_t>(id)];
    // The offset is not mirrored with the picture.
    StartEffect(info.Frames, info.FrameRate, worldPosition + engine::Vec3{info.Offset.x, info.Offset.y, 0}, flipX, sortingOrder,
          sortingLayerName);
}

void VfxPool::Play(const std::vector<engine::Ref<engine::render::Sprite>>& sprites, float frameRate,
                   engine::Vec3 worldPosition, bool flipX, int sortingOrder, const std::string& sortingLayerName) {
    StartEffect(sprites, frameRate, worldPosition, flipX, sortingOrder, sortingLayerName);
}

engine::render::SpriteRenderer* VfxPool::TakeFreeRenderer() {
    EnsurePool();
    for (const auto& renderer : _spriteRenderersPool) {
        // Skips renderers that no longer exist as well as those in use.
        if (!renderer || renderer->gameObject().activeSelf()) continue;
        // Activating claims the renderer, so the next call in the same frame cannot pick it again.
        renderer->gameObject().SetActive(true);
        return renderer.get();
    }
    return nullptr;
}

void VfxPool::StartEffect(const std::vector<engine::Ref<engine::render::Sprite>>& frames, float frameRate,
                          engine::Vec3 position, bool flipX, int sortingOrder, const std::string& sortingLayerName) {
    // Tested before a renderer is taken, since one activated without a context would not be
    // released by Update. The limit is the smallest positive normal float, so zero and negative
    // rates are rejected too.
    if (frameRate <= std::numeric_limits<float>::min()) {
        // Such an effect would never advance and would hold its renderer for ever.
        engine::Log::Error("frame rate is zero or almost zero!");
        return;
    }
    engine::render::SpriteRenderer* renderer = TakeFreeRenderer();
    // When all renderers are busy the new effect is dropped; running ones are not cut short.
    if (!renderer) {
        engine::Log::Info("there is no sprite renderer left, skipping this one");
        return;
    }
    renderer->transform().SetPosition(position);
    renderer->SetFlipX(flipX);
    renderer->SetSortingOrder(sortingOrder);
    renderer->SetSortingLayerName(sortingLayerName);
    // Creating the context also puts the first frame on the renderer, which by now is in place.
    _playContexts.emplace_back(renderer, frames, frameRate);
}

void VfxPool::Update() {
    const float dt = engine::Time::DeltaTime();
    // Walks backwards, so an erase shifts only contexts already advanced and none is skipped.
    for (size_t i = _playContexts.size(); i-- > 0;) {
        PlayContext& context = _playContexts[i];
        if (context.Update(dt)) continue;
        // Must come before the erase, which invalidates the context reference. An effect with no
        // frames is released here on its first update.
        if (auto* renderer = context.SpriteRenderer()) renderer->gameObject().SetActive(false);
        _playContexts.erase(_playContexts.begin() + static_cast<std::ptrdiff_t>(i));
    }
}

}  // namespace Game::Graphics
