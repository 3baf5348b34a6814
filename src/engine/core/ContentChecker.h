#pragma once
// The content checker behind `woodhew --check-content`: loads every file of the content folder the
// way the game would, without running it (no OnAfterLoad, OnAfterDeserialize or lifecycle
// callbacks), and lists every fault: files that are not valid JSON (with line and column), unknown
// types and fields, values of the wrong type, unknown enum names and layers, broken references,
// unknown methods of designer-wired calls, build-list and label entries naming missing files,
// templates sharing a UniqueId, and whatever the checks that game libraries add look for.

#include <functional>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentProblem.h"

namespace engine {

class Object;

// What an added check sees once every file has been loaded.
class ContentCheckContext {
public:
    virtual ~ContentCheckContext() = default;
    // Every file of the folder, as content paths, in path order.
    virtual const std::vector<std::string>& Files() const = 0;
    // The asset or template at a content path as the check loaded it; null when it failed to load
    // (its faults are reported already).
    virtual Object* Load(std::string_view contentPath) = 0;
    // A fault of the file (or folder) at contentPath.
    virtual void Report(std::string_view contentPath, std::string where, std::string message) = 0;
};

class ContentChecker {
public:
    // Game libraries add their own rules (from a static initialiser); each runs once per CheckAll,
    // in the order added, after the engine's own checks.
    using Check = std::function<void(ContentCheckContext&)>;
    static void AddCheck(Check check);

    // Every problem of the folder, grouped by file (files in path order).
    static std::vector<ContentProblem> CheckAll(const std::string& contentDir);
    // The problems of one file's text, read as the kind its content path names (".scene.json",
    // ".template.json", ".asset.json"); references resolve against contentDir.
    static std::vector<ContentProblem> CheckText(std::string_view text, std::string_view contentPath,
                                                 const std::string& contentDir);
    // Prints one problem per line; 0 when there is none, else 1 (the exit code).
    static int Print(const std::vector<ContentProblem>& problems, std::ostream& out);
};

}  // namespace engine
