#include "services/wrenly/WrenlyAdsManager.h"

#include "services/wrenly/LibraryCallRecorder.h"
#include "services/wrenly/Logger.h"

namespace wrenly {
namespace {

std::map<std::string, std::type_index>& Map() {
    static std::map<std::string, std::type_index> idMap;
    return idMap;
}

Utils::LibraryCallRecorder& Recorder() {
    static Utils::LibraryCallRecorder recorder("WrenlyAdsManager");
    return recorder;
}

}  // namespace

void WrenlyAdsManager::SetIdForAd(const std::string& id, std::type_index type, std::string_view typeName) {
    Recorder().Record("SetIdForAd", id, typeName);
    if (!Map().try_emplace(id, type).second) Utils::Logger::Error(id + " is already set!");
}

const std::map<std::string, std::type_index>& WrenlyAdsManager::IdMap() { return Map(); }

const engine::platform::CallRecorder& WrenlyAdsManager::Calls() { return Recorder(); }

void WrenlyAdsManager::Reset() {
    Map().clear();
    Recorder().ClearCalls();
}

}  // namespace wrenly
