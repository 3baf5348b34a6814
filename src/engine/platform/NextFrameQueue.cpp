/*
 * Runs posted answers in the order they were posted, each behind its own exception guard.
 */
#include "engine/platform/NextFrameQueue.h"

#include <exception>

#include "engine/core/Log.h"

namespace engine::platform {

void NextFrameQueue::Run() {
    std::vector<std::function<void()>> batch;
    // The swap leaves pending_ empty, so a running answer can Post or Clear without disturbing
    // this loop.
    batch.swap(pending_);
    for (auto& answer : batch) RunGuarded(owner_, answer);
}

void NextFrameQueue::RunGuarded(std::string_view owner, const std::function<void()>& callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Error(std::string(owner) + " callback threw: " + e.what());
    } catch (...) {
        Log::Error(std::string(owner) + " callback threw");
    }
}

}  // namespace engine::platform
