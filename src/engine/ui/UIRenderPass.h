#pragma once
// One pass over the enabled root canvases: sizes them to the screen, collects their graphics in
// draw order (parents before children, siblings in order, canvases by sorting order) with the
// alpha and masks above each, runs the layouts, draws, and answers pointer raycasts topmost first.

#include <vector>

#include "engine/core/Math.h"
#include "engine/render/SpriteBatch.h"

struct SDL_Renderer;

namespace engine {
class GameObject;
}

namespace engine::ui {

class Graphic;
class RectTransform;
class LayoutGroup;
class ContentSizeFitter;

struct RaycastResult {
    GameObject* gameObject = nullptr;
    Graphic* graphic = nullptr;
    int depth = 0;  // draw index: higher is on top
};

class UIRenderPass {
public:
    struct Item {
        Graphic* graphic;
        float alpha;
        int clip;  // index into the masks, -1 for none
        bool blocksRaycasts;
        bool drawn;
    };

    // Sizes the root canvases to the screen and collects graphics and layouts.
    void Build(int screenWidth, int screenHeight);
    void RunLayout();
    void Draw(SDL_Renderer* renderer, int screenWidth, int screenHeight);
    // Graphics under a screen point that catch pointers, topmost first.
    void Raycast(Vec2 screenPoint, std::vector<RaycastResult>& out) const;

    const std::vector<Item>& items() const { return items_; }
    int lastQuadCount() const { return lastQuadCount_; }

private:
    struct Clip {
        const RectTransform* rect;
        int parent;
    };
    bool ClipRect(int clip, Rect& out) const;

    std::vector<Item> items_;
    std::vector<Clip> clips_;
    std::vector<LayoutGroup*> groups_;
    std::vector<ContentSizeFitter*> fitters_;
    render::SpriteBatch batch_;
    std::vector<Rect> clipRects_;
    std::vector<char> clipValid_;
    int lastQuadCount_ = 0;
};

}  // namespace engine::ui
