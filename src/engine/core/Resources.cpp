/*
 * Finds and loads content files below the Resources folder by scanning directories and passing the
 * matches to the shared ContentLoader. Find returns the first acceptable object of a given name in
 * one folder, while LoadAll takes a folder with all its subfolders. Both leave out scene files and
 * sort the names before loading, because directory iteration has no defined order.
 */
#include "engine/core/Resources.h"

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "engine/core/Content.h"
#include "engine/core/ContentLoader.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;

namespace engine {
namespace {

// "Levels/" and "/Levels" name the same folder as "Levels".
std::string_view Trim(std::string_view path) {
    while (!path.empty() && path.front() == '/') path.remove_prefix(1);
    while (!path.empty() && path.back() == '/') path.remove_suffix(1);
    return path;
}

std::string InResources(std::string_view relative) {
    std::string out(Resources::kFolder);
    if (!relative.empty()) out += "/" + std::string(relative);
    return out;
}

bool IsScene(const std::string& name) { return name.ends_with(".scene.json"); }

}  // namespace

// Splits "Levels/Forest" into folder "Levels" and leaf "Forest"; a path without a slash is looked
// up in the Resources folder itself. Several files can share a leaf name, so candidates are loaded
// in sorted order until accepts agrees. A null accepts takes the first that loads.
Object* Resources::Find(std::string_view path, bool (*accepts)(Object*)) {
    path = Trim(path);
    if (path.empty()) return nullptr;
    auto slash = path.rfind('/');
    std::string_view folder = slash == std::string_view::npos ? std::string_view{} : path.substr(0, slash);
    std::string_view leaf = slash == std::string_view::npos ? path : path.substr(slash + 1);
    std::string error;
    std::string contentFolder = ContentLoader::Normalize(InResources(folder), error);
    // An empty result means the path was refused, with the reason in error.
    if (contentFolder.empty()) {
        Log::Error("Resources: \"" + std::string(path) + "\": " + error);
        return nullptr;
    }
    ContentLoader& loader = Content::Loader();
    std::vector<std::string> names;
    std::error_code ec;
    // The error_code forms don't throw: a missing folder ends the loop at once and Find returns
    // null without logging.
    for (fs::directory_iterator it(loader.FilePath(contentFolder), ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        std::string name = it->path().filename().string();
        if (ContentLoader::NameOf(name) == leaf && !IsScene(name)) names.push_back(name);
    }
    std::sort(names.begin(), names.end());
    for (const std::string& name : names) {
        Object* o = loader.Load(contentFolder + "/" + name, error);  // broken files have reported themselves
        if (o && (!accepts || accepts(o))) return o;
    }
    return nullptr;
}

// An empty folder, or just "/", loads everything below the Resources folder.
std::vector<Object*> Resources::LoadAll(std::string_view folder) {
    std::string error;
    std::string contentFolder = ContentLoader::Normalize(InResources(Trim(folder)), error);
    if (contentFolder.empty()) {
        Log::Error("Resources: \"" + std::string(folder) + "\": " + error);
        return {};
    }
    ContentLoader& loader = Content::Loader();
    fs::path root = loader.FilePath(contentFolder);
    std::vector<std::string> files;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(root, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) continue;
        // Relative to the scanned folder and with forward slashes on every platform, so it can be
        // appended to the content path.
        std::string relative = it->path().lexically_relative(root).generic_string();
        if (!IsScene(relative)) files.push_back(relative);
    }
    std::sort(files.begin(), files.end());
    std::vector<Object*> out;
    // A file that doesn't load is left out, and the rest are still returned in path order.
    for (const std::string& file : files)
        if (Object* o = loader.Load(contentFolder + "/" + file, error)) out.push_back(o);
    return out;
}

}  // namespace engine
