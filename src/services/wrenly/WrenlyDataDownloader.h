#pragma once
// The library's one downloader: a component on a scene object that survives scene loads. Each
// download runs as a routine of this object and reports to every listener, which picks its own
// results by DataId.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"

namespace wrenly::Behaviours {

class WrenlyDataDownloader : public engine::Behaviour {
public:
    struct DownloadedData {
        std::string DataId;
        std::optional<std::vector<std::uint8_t>> Data;  // absent on failure
        bool Success = false;
    };

    void Download(const std::string& dataId, const std::string& url);

    engine::Event<const DownloadedData&> OnDataDownloadCompleted;

private:
    engine::Routine GetData(std::string dataId, std::string url);
};

}  // namespace wrenly::Behaviours
