// A screen of 500 UI elements — 20 rows laid out by horizontal groups of 20 images each, and 80
// free images — with 100 of them tweened (80 sliding, 20 changing colour): the cost of one frame
// of tween update and canvas layout (the collection pass, fitters and groups).
// Target: under 0.3 ms per frame (median over frames); "target_ratio" is median / 0.3 ms.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "engine/ui/UITweens.h"

namespace {

using Clock = std::chrono::steady_clock;
using engine::Vec2;
using namespace engine::ui;

// The counts add up to 500 elements: 20 rows, 20 x 20 = 400 images in them and 80 free images.
constexpr int kRows = 20;
constexpr int kPerRow = 20;
constexpr int kFree = 80;
constexpr int kColourTweens = 20;
// In seconds, the unit of the frame samples it is compared with.
constexpr double kTargetSeconds = 0.3e-3;

// Both anchors and the pivot sit at (0, 0), so pos is the offset between the two lower-left
// corners and size is the full size, whatever the parent measures.
RectTransform& Box(engine::Transform& parent, const char* name, Vec2 pos, Vec2 size) {
    auto& go = engine::GameObject::Create(name);
    auto& rt = RequireRect(go);
    rt.SetParent(&parent, false);
    rt.SetAnchors({0, 0}, {0, 0});
    rt.SetPivot({0, 0});
    rt.SetSizeDelta(size);
    rt.SetAnchoredPosition(pos);
    return rt;
}

void BM_LayoutAndTweens500(benchmark::State& state) {
    engine::EngineOptions options;
    options.headless = true;
    options.fixedDt = 1.0f / 60;
    engine::Engine::Get().Init(options);
    engine::SceneManager::Get().CreateScene("Bench");
    // Not added to the engine: Layout is called by hand below, so that the samples hold tween
    // update and layout and nothing else of an engine step.
    UISystem ui;

    auto& canvasObject = engine::GameObject::Create("Canvas");
    canvasObject.AddComponent<Canvas>();
    auto& scaler = canvasObject.AddComponent<CanvasScaler>();
    scaler.SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler.SetReferenceResolution({1920, 1080});
    engine::Transform& root = canvasObject.transform();

    std::vector<Image*> rowImages;
    for (int r = 0; r < kRows; ++r) {
        // Rows are 48 high and 50 apart, so the last one ends at 950 + 48 = 998, just under the
        // free images at 1000.
        auto& row = Box(root, "row", {0, 50.0f * r}, {1900, 48});
        auto& group = row.gameObject().AddComponent<HorizontalLayoutGroup>();
        group.spacing = 4;
        group.childControlWidth = true;
        group.childControlHeight = true;
        for (int i = 0; i < kPerRow; ++i) {
            auto& cell = Box(row, "cell", {0, 0}, {40, 40});
            rowImages.push_back(&cell.gameObject().AddComponent<Image>());
        }
    }
    for (int i = 0; i < kFree; ++i) {
        auto& free = Box(root, "free", {10.0f * i, 1000}, {30, 30});
        free.gameObject().AddComponent<Image>();
        // Loops without end, so that every timed frame has the same number of running tweens
        // however many iterations the library asks for.
        TweenAnchorPos(free, {10.0f * i, 1040}, 0.75f).SetLoops(-1, engine::tween::LoopType::Yoyo);
    }
    // A stride of 17 spreads the tweens over the rows, so that they do not all fall in one group.
    // The last index is 19 * 17 = 323, within the 400 images; a larger count or stride has to stay
    // below that.
    for (int i = 0; i < kColourTweens; ++i)
        TweenColor(*rowImages[static_cast<size_t>(i * 17)], engine::Color::Red(), 0.5f)
            .SetLoops(-1, engine::tween::LoopType::Yoyo);
    // The first layout of the new tree is done here, so that its one-time work does not land in
    // the first sample.
    ui.Layout();

    std::vector<double> frames;
    // Room for 65536 samples up front, so that growing the vector rarely disturbs the loop.
    frames.reserve(1 << 16);
    for (auto _ : state) {
        auto t0 = Clock::now();
        // A fixed step, not the measured time, so that the tweens take the same path on a fast and
        // a slow machine.
        engine::tween::UpdateAll(1.0f / 60, 1.0f / 60);
        ui.Layout();
        frames.push_back(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    // The median keeps a few frames interrupted by the system from shifting the result. With an
    // even count it is the upper of the two middle values; with no samples it is 0.
    std::sort(frames.begin(), frames.end());
    double median = frames.empty() ? 0 : frames[frames.size() / 2];
    state.counters["median_us"] = median * 1e6;
    state.counters["target_ratio"] = median / kTargetSeconds;
    state.counters["items"] = static_cast<double>(ui.pass().items().size());
    // The endless tweens would not finish by themselves, so they are removed while the rects and
    // images they change still exist.
    engine::tween::KillAll();
    engine::Engine::Get().Shutdown();
}
BENCHMARK(BM_LayoutAndTweens500)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
