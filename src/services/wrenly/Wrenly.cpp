#include "services/wrenly/Wrenly.h"

#include "services/wrenly/LibraryCallRecorder.h"

namespace wrenly {
namespace {

struct State {
    bool initialized = false;
    bool debugMode = false;
};

State& S() {
    static State state;
    return state;
}

Utils::LibraryCallRecorder& Recorder() {
    static Utils::LibraryCallRecorder recorder("Wrenly");
    return recorder;
}

}  // namespace

bool Wrenly::Initialize(const std::string& appKey, bool debugMode) {
    // In debug mode the key is the document's address, not a secret.
    Recorder().Record("Initialize", debugMode ? appKey : Utils::LibraryCallRecorder::Masked(appKey), debugMode);
    S().debugMode = debugMode;
    return false;
}

bool Wrenly::Initialized() { return S().initialized; }
bool Wrenly::DebugMode() { return S().debugMode; }

const engine::platform::CallRecorder& Wrenly::Calls() { return Recorder(); }

void Wrenly::Reset() {
    S() = State();
    Recorder().ClearCalls();
}

}  // namespace wrenly
