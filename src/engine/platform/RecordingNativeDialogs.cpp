/*
 * Adds new boxes at the back of open_ and lets Update pair them, oldest first, with the scripted
 * answers. The callbacks run from Update, not from the call that opened the box.
 */
#include "engine/platform/RecordingNativeDialogs.h"

#include <algorithm>

#include "engine/platform/NextFrameQueue.h"

namespace engine::platform {

void RecordingNativeDialogs::ShowDialog(const std::string& title, const std::string& message,
                                        const std::string& yes, const std::string& no,
                                        ButtonCallback onButton) {
    Record("ShowDialog", title, message, yes, no);
    Open(title, message, {yes, no}, std::move(onButton));
}

void RecordingNativeDialogs::ShowMessage(const std::string& title, const std::string& message,
                                         const std::string& ok, ButtonCallback onButton) {
    Record("ShowMessage", title, message, ok);
    Open(title, message, {ok}, std::move(onButton));
}

void RecordingNativeDialogs::HideAllPopUps() {
    Record("HideAllPopUps");
    // The callbacks are dropped without being called, and unused scripted answers stay for later
    // boxes.
    open_.clear();
}

void RecordingNativeDialogs::Open(std::string title, std::string message, std::vector<std::string> buttons,
                                  ButtonCallback onButton) {
    open_.push_back({nextId_++, std::move(title), std::move(message), std::move(buttons), std::move(onButton)});
}

void RecordingNativeDialogs::Update() {
    // Only boxes open before this Update; each looked up again, since a callback may close others.
    std::vector<int> ids;
    for (auto& d : open_) ids.push_back(d.id);
    for (int id : ids) {
        // With three boxes and one answer, the first box is closed and the other two stay open.
        if (answers_.empty()) return;
        auto it = std::find_if(open_.begin(), open_.end(), [&](auto& d) { return d.id == id; });
        // Skipping a box that is already closed before taking an answer keeps that answer for the
        // next open box.
        if (it == open_.end()) continue;
        // The box leaves the list before its callback runs, since the callback may open or hide
        // boxes and so invalidate the iterator.
        OpenDialog dialog = std::move(*it);
        open_.erase(it);
        int button = answers_.front();
        answers_.pop_front();
        if (dialog.onButton) NextFrameQueue::RunGuarded(ServiceName(), [&] { dialog.onButton(button); });
    }
}

}  // namespace engine::platform
