/*
 * Keeps a queue of playback contexts per layer and drives only the front context of the highest
 * layer that has one. Set replaces a layer's queue, Add appends to it, and Tick advances the head,
 * reports a new frame and removes the head once it has completed. Contexts are shared, so a caller
 * may keep one after it has left its queue. Reset must come first: with no layers, Set, Add and
 * Clear throw, and Tick does nothing.
 */
#include "foundation/sprite_animation/LayeredAnimationPlayer.h"

#include <stdexcept>

#include "engine/core/Format.h"
#include "engine/core/Log.h"

namespace SpriteAnimationsSystem {

void LayeredAnimationPlayer::Reset(int layers) {
    // A negative count gives no layers. Contexts queued before are dropped without a flag or a
    // callback.
    _layers.assign(static_cast<size_t>(layers > 0 ? layers : 0), AnimationsLayer{});
    _initialized = true;
}

void LayeredAnimationPlayer::CheckLayer(int layer) const {
    // Runs before the casts to size_t, where a negative index would turn into a huge one.
    if (layer < 0 || layer >= LayersCount())
        throw std::out_of_range(engine::Format("Incorrect layer index! Got: {0}. Range: 0-{1}", layer, LayersCount()));
}

std::shared_ptr<AnimationPlaybackContext> LayeredAnimationPlayer::Set(int layer, FramesAnimationClip* clip,
                                                                      bool forceRestartIfAlreadyPlaying, SetRules rules) {
    CheckLayer(layer);
    if (!clip) throw std::invalid_argument("Given clip is null!");
    auto& queue = _layers[static_cast<size_t>(layer)].AnimationsQueue;
    // Only the head is compared: the same clip waiting further back does not count. On this early
    // return the queue stays as it is.
    if (!forceRestartIfAlreadyPlaying && !queue.empty() && queue.front()->Clip.get() == clip)
        return rules.returnPlayingWhenSame ? queue.front() : nullptr;
    // Only the head is marked, and before the clear, while it can still be reached through the
    // queue.
    if (!queue.empty() && rules.markReplacedEarlyCompleted) queue.front()->EarlyCompletedFlag = true;
    // The dropped contexts never complete: their callbacks do not run.
    queue.clear();
    auto context = std::make_shared<AnimationPlaybackContext>(clip);
    queue.push_back(context);
    return context;
}

std::shared_ptr<AnimationPlaybackContext> LayeredAnimationPlayer::Add(int layer, FramesAnimationClip* clip) {
    CheckLayer(layer);
    if (!clip) throw std::invalid_argument("Given clip is null!");
    auto context = std::make_shared<AnimationPlaybackContext>(clip);
    _layers[static_cast<size_t>(layer)].AnimationsQueue.push_back(context);
    return context;
}

void LayeredAnimationPlayer::Clear(int layer) {
    CheckLayer(layer);
    _layers[static_cast<size_t>(layer)].AnimationsQueue.clear();
}

void LayeredAnimationPlayer::ClearAll() {
    for (auto& layer : _layers) layer.AnimationsQueue.clear();
}

int LayeredAnimationPlayer::TopLayer() const {
    // With clips on layers 0 and 2 this gives 2, so layer 0 is not advanced until layer 2 is
    // empty.
    for (int i = LayersCount() - 1; i >= 0; --i)
        if (!_layers[static_cast<size_t>(i)].AnimationsQueue.empty()) return i;
    return -1;
}

std::shared_ptr<AnimationPlaybackContext> LayeredAnimationPlayer::Current() const {
    int top = TopLayer();
    return top < 0 ? nullptr : _layers[static_cast<size_t>(top)].GetPlaybackContext();
}

void LayeredAnimationPlayer::Tick(const std::function<void(AnimationPlaybackContext&)>& onNewFrame,
                                  std::optional<bool> unscaledTime) {
    const int top = TopLayer();
    if (top < 0) return;
    // Held here: frame-event handlers may start other clips on this animator, or reset it.
    std::shared_ptr<AnimationPlaybackContext> context = _layers[static_cast<size_t>(top)].AnimationsQueue.front();
    // Without a value the context keeps its own setting.
    if (unscaledTime) context->UnscaledTime = *unscaledTime;
    if (context->Update()) onNewFrame(*context);
    if (!context->Completed) return;
    // Remove the completed context itself; when a handler has already replaced or emptied its
    // layer there is nothing left to remove, and a context taken off that way never completes.
    if (top >= LayersCount()) return;
    // Looked up only now: a Reset in the handler may have reallocated the layers, which would
    // leave an earlier reference dangling.
    auto& queue = _layers[static_cast<size_t>(top)].AnimationsQueue;
    if (queue.empty() || queue.front() != context) return;
    // Removed before the callback runs, so a clip the callback sets or adds is not the one popped.
    queue.pop_front();
    if (context->CompletedCallback) {
        // A copy, so the callback may assign a new CompletedCallback to its context without
        // destroying the function being run.
        auto callback = context->CompletedCallback;
        callback();
    }
}

FramesAnimationClip* LayeredAnimationPlayer::FindClip(const std::vector<engine::Ref<FramesAnimationClip>>& pool,
                                                     std::string_view name) {
    for (const auto& clip : pool)
        if (clip && clip->name() == name) return clip.get();
    return nullptr;
}

FramesAnimationClip* LayeredAnimationPlayer::FindClipOrLog(const std::vector<engine::Ref<FramesAnimationClip>>& pool,
                                                          std::string_view name) {
    FramesAnimationClip* clip = FindClip(pool, name);
    if (!clip) engine::Log::Info("Couldn't find animation clip \"" + std::string(name) + "\" in animations clips pool.");
    return clip;
}

}  // namespace SpriteAnimationsSystem
