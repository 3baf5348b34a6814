#pragma once
// Answers that a stand-in gives "on a later frame": posted now, run by the service's Update().
// What a running answer posts waits for the next Update, so each hop costs one frame.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::platform {

class NextFrameQueue {
public:
    explicit NextFrameQueue(std::string owner) : owner_(std::move(owner)) {}

    void Post(std::function<void()> answer) { pending_.push_back(std::move(answer)); }
    // Runs what was posted before this call; an answer that throws is logged and the rest still run.
    void Run();
    size_t Size() const { return pending_.size(); }
    void Clear() { pending_.clear(); }

    // Runs one game callback; an exception it throws is logged under the owner's name and stops there.
    static void RunGuarded(std::string_view owner, const std::function<void()>& callback);

private:
    std::string owner_;
    std::vector<std::function<void()>> pending_;
};

}  // namespace engine::platform
