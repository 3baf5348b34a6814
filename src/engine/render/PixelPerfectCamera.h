#pragma once
// Keeps a camera pixel-perfect: sprites drawn at `assetsPPU` pixels per unit are scaled by a whole
// number (the largest that fits the reference resolution in the screen), the orthographic size
// follows from the screen's height, and the view centre snaps to screen pixels.
// `assetsPPU` may change every frame (the game zooms out for two players that way).

#include "engine/core/Behaviour.h"

namespace engine::render {

class Camera;

class PixelPerfectCamera final : public Behaviour {
public:
    int assetsPPU() const { return assetsPPU_; }
    void SetAssetsPPU(int ppu) { assetsPPU_ = ppu > 0 ? ppu : assetsPPU_; }
    int refResolutionX() const { return refResolutionX_; }
    int refResolutionY() const { return refResolutionY_; }
    void SetReferenceResolution(int x, int y);
    // The whole-number scale of the last update.
    int pixelRatio() const { return pixelRatio_; }

    // Sets the camera's size and pixel snapping for a target of the given size.
    void Apply(Camera& camera, int targetWidth, int targetHeight);

    void Fields(FieldVisitor& v) override;
    void LateUpdate() override;

private:
    int assetsPPU_ = 32;
    int refResolutionX_ = 640;
    int refResolutionY_ = 360;
    int pixelRatio_ = 1;
};

}  // namespace engine::render
