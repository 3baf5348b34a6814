/*
 * Imitates the initialise, load and show sequence of an ad network, with results that reach the
 * listener from the queued answers. A load needs initialisation to have finished by the time its
 * answer runs, and one load allows one show. showing_ spans the time from an accepted Show to its
 * answer.
 */
#include "engine/platform/RecordingEngineAdNetwork.h"

namespace engine::platform {

void RecordingEngineAdNetwork::Answer(std::function<void(IEngineAdListener&)> event) {
    answers_.Post([this, event = std::move(event)] {
        if (listener_) event(*listener_);
    });
}

void RecordingEngineAdNetwork::SetMetaData(const std::string& category, const std::string& key,
                                           const std::string& value) {
    Record("SetMetaData", category, key, value);
    // Category and key are joined with a dot, "gdpr" and "consent" giving "gdpr.consent"; setting
    // the same pair again overwrites the value.
    metaData_[category + "." + key] = value;
}

std::string RecordingEngineAdNetwork::MetaData(const std::string& category, const std::string& key) const {
    auto it = metaData_.find(category + "." + key);
    return it == metaData_.end() ? std::string() : it->second;
}

void RecordingEngineAdNetwork::FailNextInitialization(int error, std::string message) {
    // Zero stands for no error, so passing 0 cancels a scripted failure.
    initError_ = error;
    initErrorMessage_ = std::move(message);
}

void RecordingEngineAdNetwork::Initialize(const std::string& gameId, bool testMode) {
    Record("Initialize", gameId, testMode);
    int error = initError_;
    std::string message = std::move(initErrorMessage_);
    // The scripted failure is used up here, so the Initialize after this one succeeds unless it is
    // scripted again.
    initError_ = 0;
    answers_.Post([this, error, message] {
        // Done before the listener check, so the state changes even when nobody listens.
        if (!error) initialized_ = true;
        if (!listener_) return;
        if (error) listener_->OnInitializationFailed(error, message);
        else listener_->OnInitializationComplete();
    });
}

void RecordingEngineAdNetwork::Load(const std::string& placementId) {
    Record("Load", placementId);
    Answer([this, placementId](IEngineAdListener& l) {
        // Tested when the answer runs, not at the call. Answers run in posting order, so
        // Initialize followed by Load in the same frame passes this test.
        if (!initialized_) return l.OnAdFailedToLoad(placementId, kErrorNotInitialized, "not initialized");
        if (int error = placements_.TakeLoadError(placementId))
            return l.OnAdFailedToLoad(placementId, error, "scripted load failure");
        placements_.SetReady(placementId, true);
        l.OnAdLoaded(placementId);
    });
}

void RecordingEngineAdNetwork::Show(const std::string& placementId) {
    Record("Show", placementId);
    if (!placements_.IsReady(placementId)) {
        Answer([placementId](IEngineAdListener& l) { l.OnAdShowFailure(placementId, kErrorNotReady, "not ready"); });
        return;
    }
    placements_.SetReady(placementId, false);
    showing_ = true;
    AdShowOutcome outcome = placements_.TakeShowOutcome(placementId);
    answers_.Post([this, placementId, outcome] {
        // Cleared before any callback and also without a listener, so a missing listener cannot
        // leave the network showing forever.
        showing_ = false;
        if (!listener_) return;
        if (outcome == AdShowOutcome::DisplayFailed)
            return listener_->OnAdShowFailure(placementId, kErrorScripted, "scripted display failure");
        listener_->OnAdShowStart(placementId);
        // OnAdShowStart may have cleared the listener, so the pointer is tested again before its
        // next use.
        if (!listener_) return;
        listener_->OnAdShowComplete(placementId, outcome == AdShowOutcome::Skipped ? AdShowCompletion::Skipped
                                                                                   : AdShowCompletion::Completed);
    });
}

}  // namespace engine::platform
