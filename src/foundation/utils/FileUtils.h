#pragma once
// Sizes of stored files, as the map list shows them.

#include <cstdint>
#include <string>

namespace QTools::Modules::Utils {

class FileUtils {
public:
    // 0 when there is no file at the path.
    static int64_t GetSaveSizeInBytes(const std::string& filePath);
    static float GetSaveSizeInKiloBytes(const std::string& filePath);
    static float GetSaveSizeInMegaBytes(const std::string& filePath);
};

}  // namespace QTools::Modules::Utils
