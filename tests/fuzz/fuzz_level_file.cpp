// A level file on any bytes: reading must never crash, every fault names the file and the byte,
// and every map read writes back as bytes that read and write again the same.
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "engine/nrbf/Error.h"
#include "flow/level_format/LevelFileFormat.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace MapEditor::SavesSystem;
    static const LevelFileFormat format;
    try {
        MapSaveData map = format.Read(std::span<const uint8_t>(data, size), "fuzz.lmx");
        std::vector<uint8_t> once = format.Write(map);
        std::vector<uint8_t> twice = format.Write(format.Read(once, "again.lmx"));
        if (once != twice) std::abort();
    } catch (const engine::nrbf::Error& e) {
        // The message may quote a hostile name holding a NUL: check the parts, not the C string.
        if (e.Message().rfind("fuzz.lmx: ", 0) != 0 || e.Offset() > size) std::abort();
    } catch (const NotAMapSaveDataError& e) {
        if (std::string(e.what()).rfind("fuzz.lmx: ", 0) != 0) std::abort();
    }
    return 0;
}
