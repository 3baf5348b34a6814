/*
 * Initialize finishes when Update runs the queue; initialized_ is set first, so the callback
 * already sees it as true.
 */
#include "engine/platform/RecordingSocialNetwork.h"

namespace engine::platform {

void RecordingSocialNetwork::Initialize(std::function<void()> onInitialized) {
    Record("Initialize");
    answers_.Post([this, onInitialized = std::move(onInitialized)] {
        initialized_ = true;
        if (onInitialized) onInitialized();
    });
}

}  // namespace engine::platform
