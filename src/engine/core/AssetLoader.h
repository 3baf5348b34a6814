#pragma once
// How a library teaches the content module to load one kind of file (sprite sheets, sound clips...)
// as engine objects that Ref<T> fields can point at. Registered with Content::RegisterAssetLoader
// under a file-name suffix (".sheet.json", ".wav"); the longest matching suffix wins. Register at
// start-up, before any content loads (a static registration in the library's source does it), so
// that the content checker knows the kind too.

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/core/Object.h"

namespace engine {

struct AssetFile {
    std::string contentPath;  // "Sprites/hero.sheet.json", the cache key and the name in messages
    std::string filePath;     // where it is on disk
    bool checking = false;    // true while the content checker runs: load nothing a device needs
};

struct AssetLoader {
    // Loads the whole file once; the content module owns and caches the result. Null with the
    // reason in `error` (with the position when the file is malformed; the file name is added).
    std::function<std::unique_ptr<Object>(const AssetFile& file, std::string& error)> load;
    // A named part of a loaded asset ("hero.sheet.json#idle_0"); null when there is none. May be
    // left empty for kinds without parts.
    std::function<Object*(Object& asset, std::string_view part)> part;
};

}  // namespace engine
