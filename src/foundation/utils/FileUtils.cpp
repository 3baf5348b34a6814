/*
 * Reads file sizes with error codes instead of exceptions, and scales them by 1024.
 */
#include "foundation/utils/FileUtils.h"

#include <filesystem>

namespace QTools::Modules::Utils {

int64_t FileUtils::GetSaveSizeInBytes(const std::string& filePath) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(filePath, ec)) return 0;
    auto size = std::filesystem::file_size(filePath, ec);
    // The file may vanish between the two calls; the failed size is then replaced by 0.
    return ec ? 0 : static_cast<int64_t>(size);
}

float FileUtils::GetSaveSizeInKiloBytes(const std::string& filePath) {
    // The factor is 1/1024, so 1536 bytes give 1.5.
    return static_cast<float>(GetSaveSizeInBytes(filePath)) * 0.0009765625f;
}

float FileUtils::GetSaveSizeInMegaBytes(const std::string& filePath) {
    return static_cast<float>(GetSaveSizeInBytes(filePath)) * 0.0009765625f * 0.0009765625f;
}

}  // namespace QTools::Modules::Utils
