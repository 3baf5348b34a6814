/*
 * Holds notifications in a list and treats them as shown once now_ reaches their fire time.
 * Schedule and Cancel first remove the shown ones; Pending is const and filters them out of its
 * result instead.
 */
#include "engine/platform/RecordingLocalNotifications.h"

#include <algorithm>
#include <chrono>

namespace engine::platform {

RecordingLocalNotifications::RecordingLocalNotifications()
    : CallRecorder("LocalNotifications"), now_(&SystemNow) {}

int64_t RecordingLocalNotifications::SystemNow() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

// Calling an empty std::function throws, so an empty clock brings back the system time.
void RecordingLocalNotifications::SetClock(Clock clock) { now_ = clock ? std::move(clock) : Clock(&SystemNow); }

void RecordingLocalNotifications::DropShown() {
    int64_t now = now_();
    // A fire time equal to now counts as shown: at 100, one due at 100 goes and one due at 101
    // stays.
    std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.fireTime <= now; });
}

std::string RecordingLocalNotifications::Schedule(const LocalNotification& notification) {
    // Recorded before an id is generated, so the record shows the id as the caller gave it, even
    // when empty.
    Record("Schedule", notification.id, notification.title, notification.body, notification.fireTime);
    DropShown();
    LocalNotification n = notification;
    if (n.id.empty()) n.id = std::to_string(nextId_++);
    // Scheduling an id again replaces the old notification and moves it to the end.
    std::erase_if(scheduled_, [&](const LocalNotification& old) { return old.id == n.id; });
    scheduled_.push_back(n);
    return n.id;
}

bool RecordingLocalNotifications::Cancel(const std::string& id) {
    Record("Cancel", id);
    DropShown();
    // False also for a notification whose time has come, as DropShown has just removed it.
    return std::erase_if(scheduled_, [&](const LocalNotification& n) { return n.id == id; }) > 0;
}

void RecordingLocalNotifications::CancelAll() {
    Record("CancelAll");
    scheduled_.clear();
}

std::vector<LocalNotification> RecordingLocalNotifications::Pending() const {
    int64_t now = now_();
    std::vector<LocalNotification> pending;
    for (auto& n : scheduled_)
        if (n.fireTime > now) pending.push_back(n);
    std::stable_sort(pending.begin(), pending.end(),
                     [](auto& a, auto& b) { return a.fireTime < b.fireTime; });
    return pending;
}

}  // namespace engine::platform
