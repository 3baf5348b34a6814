#pragma once
// The library's ads interface for game code. So far it holds which adapter class serves each
// network name of the remote configuration; the shows and the pacing come with the ads manager.

#include <map>
#include <string>
#include <string_view>
#include <typeindex>

#include "engine/platform/CallRecorder.h"

namespace wrenly {

class WrenlyAdsManager {
public:
    // Maps a network name ("mediation_sdk") to the adapter class Network. A name mapped already
    // keeps its first class, with an error.
    template <class Network>
    static void SetIdForAd(const std::string& id) {
        SetIdForAd(id, typeid(Network), Network::FullName);
    }
    static void SetIdForAd(const std::string& id, std::type_index type, std::string_view typeName);

    // Network name -> adapter class.
    static const std::map<std::string, std::type_index>& IdMap();

    // What the manager was asked (tests).
    static const engine::platform::CallRecorder& Calls();
    // Back to the state of a fresh run (between tests).
    static void Reset();
};

}  // namespace wrenly
