#pragma once
// Entry point of the in-house service library. So far it takes the start-up call; the download of
// the remote configuration, the remote settings and the ad queries are built on it later.

#include <string>

#include "engine/platform/CallRecorder.h"

namespace wrenly {

class Wrenly {
public:
    // Starts the library once per run. With debugMode, appKey is the address of the configuration
    // document itself. The outcome arrives later, so this answers false.
    static bool Initialize(const std::string& appKey, bool debugMode);

    // True once a configuration was parsed.
    static bool Initialized();
    static bool DebugMode();

    // What the library was asked (tests).
    static const engine::platform::CallRecorder& Calls();
    // Back to the state of a fresh run (between tests).
    static void Reset();
};

}  // namespace wrenly
