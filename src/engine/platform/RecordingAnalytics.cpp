/*
 * Keeps a log of calls and, apart from it, sent_ with the events made while the service was
 * enabled and initialised. Each event method records first and then calls Send, which copies the
 * text of the newest record. The tracking permission is answered through the queue.
 */
#include "engine/platform/RecordingAnalytics.h"

namespace engine::platform {

const char* RecordingAnalytics::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "Start";
        case ProgressionStatus::Complete: return "Complete";
        default: return "Fail";
    }
}

void RecordingAnalytics::SetEnabled(bool submitEvents) {
    Record("SetEnabled", submitEvents);
    enabled_ = submitEvents;
}

void RecordingAnalytics::Initialize() {
    Record("Initialize");
    // Takes effect at once, so events added later in the same frame are sent.
    initialized_ = true;
}

// The call just recorded is also an event that leaves the device.
void RecordingAnalytics::Send() {
    // Must directly follow a Record, because Calls().back() has to be the event itself. Events
    // that fail the test are not kept for later, and nothing is added once sent_ holds kMaxCalls
    // entries.
    if (enabled_ && initialized_ && sent_.size() < kMaxCalls) sent_.push_back(Calls().back().Text());
}

void RecordingAnalytics::AddDesignEvent(const std::string& eventId, std::optional<double> value) {
    Record("AddDesignEvent", eventId, value);
    Send();
}

void RecordingAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                             const std::string& progression2, const std::string& progression3) {
    Record("AddProgressionEvent", StatusName(status), progression1, progression2, progression3);
    Send();
}

void RecordingAnalytics::AddProgressionEvent(ProgressionStatus status, const std::string& progression1,
                                             const std::string& progression2, const std::string& progression3,
                                             int score) {
    Record("AddProgressionEvent", StatusName(status), progression1, progression2, progression3, score);
    Send();
}

void RecordingAnalytics::RequestTrackingAuthorization(std::function<void(TrackingAuthorization)> onAnswer) {
    Record("RequestTrackingAuthorization");
    answers_.Post([this, onAnswer = std::move(onAnswer)] {
        // trackingAnswer_ is read now, so a SetTrackingAnswer made after the request still counts.
        if (onAnswer) onAnswer(trackingAnswer_);
    });
}

}  // namespace engine::platform
