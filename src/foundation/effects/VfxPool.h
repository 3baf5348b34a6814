#pragma once
// Short sprite-frame effects (dust, punches, bubbles) played from a fixed pool of sprite
// renderers made once: a request takes the lowest free renderer, and when all are busy it is
// dropped; running effects are never cut short and the pool never grows.
//
//   VfxPool::Instance()->Play("jump_dust", position, flipX, 0, "Default");

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/render/SpriteRenderer.h"
#include "foundation/common_patterns/SingletonComponent.h"
#include "foundation/effects/PlayContext.h"
#include "foundation/effects/VfxInfo.h"

namespace Game::Graphics {

class VfxPool : public QTools::Modules::CommonPatterns::SingletonComponent<VfxPool> {
public:
    // The id of the first entry with exactly this key; -1 when none.
    int KeyToId(std::string_view key) const;

    // Playing. An unknown key or id logs "incorrect vfx id"; a full pool logs (as information)
    // "there is no sprite renderer left, skipping this one"; either way nothing plays.
    void Play(std::string_view key, engine::Vec3 worldPosition, bool flipX, int sortingOrder,
              const std::string& sortingLayerName);
    void Play(int id, engine::Vec3 worldPosition, bool flipX, int sortingOrder, const std::string& sortingLayerName);
    // Frames and rate given by the caller, without a table entry or offset.
    void Play(const std::vector<engine::Ref<engine::render::Sprite>>& sprites, float frameRate,
              engine::Vec3 worldPosition, bool flipX, int sortingOrder, const std::string& sortingLayerName);

    // Queries.
    int RunningCount() const { return static_cast<int>(_playContexts.size()); }
    int PooledCount() const { return static_cast<int>(_spriteRenderersPool.size()); }
    engine::render::SpriteRenderer* PooledRenderer(int index) const;

    void Fields(engine::FieldVisitor& v) override;
    void Start() override;
    void Update() override;

private:
    // Makes the pool on first need: at start, or when something plays before that.
    void EnsurePool();
    engine::render::SpriteRenderer* TakeFreeRenderer();
    void StartEffect(const std::vector<engine::Ref<engine::render::Sprite>>& frames, float frameRate,
                     engine::Vec3 position, bool flipX, int sortingOrder, const std::string& sortingLayerName);

    int _pooledObjectsCount = 100;
    std::vector<VfxInfo> _vfxInfos;
    std::vector<engine::Ref<engine::render::SpriteRenderer>> _spriteRenderersPool;
    std::vector<PlayContext> _playContexts;
    bool _poolMade = false;
};

}  // namespace Game::Graphics
