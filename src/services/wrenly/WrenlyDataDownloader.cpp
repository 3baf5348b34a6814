#include "services/wrenly/WrenlyDataDownloader.h"

#include <memory>

#include "engine/core/TypeRegistry.h"
#include "engine/net/Http.h"
#include "services/wrenly/Logger.h"

namespace wrenly::Behaviours {

WOODHEW_TYPE(WrenlyDataDownloader, "wrenly.Behaviours.WrenlyDataDownloader") {}

void WrenlyDataDownloader::Download(const std::string& dataId, const std::string& url) {
    StartRoutine(GetData(dataId, url));
}

engine::Routine WrenlyDataDownloader::GetData(std::string dataId, std::string url) {
    Utils::Logger::Info("Downloading from: " + url);
    // The answer outlives this routine when the object goes first; the routine then just ends.
    auto result = std::make_shared<std::optional<engine::net::HttpResult>>();
    engine::net::Http::Get(engine::net::HttpRequest{.url = url},
                           [result](const engine::net::HttpResult& r) { *result = r; });
    // A plain pointer in the awaited lambda: g++ 12 destroys captured temporaries there twice.
    const std::optional<engine::net::HttpResult>* answer = result.get();
    co_await engine::WaitUntil([answer] { return answer->has_value(); });

    const engine::net::HttpResult& r = **result;
    DownloadedData data{.DataId = dataId};
    if (!r.Succeeded()) {
        Utils::Logger::Error("error occurred while downloading: " + r.error + " (" + url + ")");
    } else {
        data.Data = r.body;
        data.Success = true;
    }
    OnDataDownloadCompleted.Invoke(data);
}

}  // namespace wrenly::Behaviours
