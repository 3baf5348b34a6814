#pragma once
// Collects textured quads in draw order and merges neighbours that share a texture and a mask
// mode into one SDL_RenderGeometry call. Building and submitting are separate so that the cost of
// building can be measured and masked runs can be sent to their own target.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine::render {

enum class SpriteMaskInteraction { None = 0, VisibleInsideMask = 1, VisibleOutsideMask = 2 };

// World to target pixels for one camera: x right, y down, origin at the viewport's top-left.
struct View {
    float scale = 1;  // pixels per world unit
    float offsetX = 0;
    float offsetY = 0;
    Rect world;  // what the viewport shows, in world units
    SDL_FPoint ToPixels(float wx, float wy) const { return {wx * scale + offsetX, offsetY - wy * scale}; }
};

class SpriteBatch {
public:
    struct Batch {
        SDL_Texture* texture;
        int firstIndex;
        int indexCount;
        SpriteMaskInteraction mask;
    };

    void Clear();
    // While staging, quads are only stored; EmitQuads later puts stored quads into batches in any
    // order (the vertices stay where they are, only indices are written).
    void SetStaging(bool staging) { staging_ = staging; }
    void EmitQuads(size_t first, size_t count);
    // Four corners in local units (counter-clockwise from bottom-left), their texture coordinates,
    // placed by a 2D affine world matrix (column-major 4x4) and the view.
    void Quad(SDL_Texture* texture, const Mat4& world, const View& view, const float lx[4], const float ly[4],
              const float u[4], const float v[4], SDL_Color color, SpriteMaskInteraction mask = SpriteMaskInteraction::None);
    // Four corners already in target pixels.
    void QuadPixels(SDL_Texture* texture, const SDL_FPoint p[4], const float u[4], const float v[4], SDL_Color color,
                    SpriteMaskInteraction mask = SpriteMaskInteraction::None);

    const std::vector<Batch>& batches() const { return batches_; }
    size_t quadCount() const { return vertices_.size() / 4; }
    // Sends batches [first, last) to the renderer's current target.
    void Submit(SDL_Renderer* renderer, size_t first, size_t last) const;
    void Submit(SDL_Renderer* renderer) const { Submit(renderer, 0, batches_.size()); }

    static SDL_Color ToSdl(const Color& c) {
        auto q = [](float v) { return static_cast<Uint8>((v <= 0 ? 0.0f : v >= 1 ? 1.0f : v) * 255.0f + 0.5f); };
        return {q(c.r), q(c.g), q(c.b), q(c.a)};
    }

private:
    void Append(SDL_Texture* texture, SpriteMaskInteraction mask);
    void PushIndices(int base);
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
    std::vector<Batch> batches_;
    struct QuadInfo {
        SDL_Texture* texture;
        SpriteMaskInteraction mask;
    };
    std::vector<QuadInfo> quads_;
    bool staging_ = false;
};

}  // namespace engine::render
