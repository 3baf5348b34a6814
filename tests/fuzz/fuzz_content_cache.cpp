// The content cache file reader on any bytes: it must never crash, a refusal names the file, and
// whatever it reads writes back to a file that reads the same.
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <span>
#include <string>
#include <vector>

#include "services/content_cache/ContentCacheFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using wrenly::Content::ContentAsset;
    using wrenly::Content::ContentCacheFormat;
    std::vector<ContentAsset> assets;
    try {
        assets = ContentCacheFormat::Read(std::span<const uint8_t>(data, size), "WrenlyData.dat");
    } catch (const std::exception& e) {
        if (std::string(e.what()).rfind("WrenlyData.dat: ", 0) != 0) std::abort();
        return 0;
    }
    if (ContentCacheFormat::Read(ContentCacheFormat::Write(assets), "again") != assets) std::abort();
    return 0;
}
