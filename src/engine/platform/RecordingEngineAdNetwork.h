#pragma once
// The engine maker's ad network without a network: records every call; initialisation and loads
// succeed and shown ads are watched to the end on the next Update unless a test scripts otherwise.

#include <map>

#include "engine/platform/CallRecorder.h"
#include "engine/platform/IEngineAdNetwork.h"
#include "engine/platform/NextFrameQueue.h"
#include "engine/platform/ScriptedAdUnits.h"

namespace engine::platform {

class RecordingEngineAdNetwork final : public IEngineAdNetwork, public CallRecorder {
public:
    RecordingEngineAdNetwork() : CallRecorder("EngineAdNetwork") {}

    void SetListener(IEngineAdListener* listener) override { listener_ = listener; }
    void SetMetaData(const std::string& category, const std::string& key, const std::string& value) override;
    void Initialize(const std::string& gameId, bool testMode) override;
    bool IsInitialized() const override { return initialized_; }
    void Load(const std::string& placementId) override;
    void Show(const std::string& placementId) override;
    bool IsShowing() const override { return showing_; }
    void Update() override { answers_.Run(); }

    // Scripting (tests).
    void FailNextInitialization(int error, std::string message);
    ScriptedAdUnits& Placements() { return placements_; }

    // Queries (tests): "" when never set.
    std::string MetaData(const std::string& category, const std::string& key) const;

    static constexpr int kErrorNotInitialized = 1;
    static constexpr int kErrorNotReady = 2;
    static constexpr int kErrorScripted = 3;

private:
    void Answer(std::function<void(IEngineAdListener&)> event);

    NextFrameQueue answers_{"EngineAdNetwork"};
    IEngineAdListener* listener_ = nullptr;
    ScriptedAdUnits placements_;
    std::map<std::string, std::string> metaData_;  // "category.key" -> value
    int initError_ = 0;
    std::string initErrorMessage_;
    bool initialized_ = false;
    bool showing_ = false;
};

}  // namespace engine::platform
