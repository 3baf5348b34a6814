#pragma once
// The content checker behind `woodhew --check-content`: loads every file of the content folder the
// way the game would, without running it (no OnAfterLoad, OnAfterDeserialize or lifecycle
// callbacks), and lists every fault: files that are not valid JSON (with line and column), unknown
// types and fields, values of the wrong type, unknown enum names and layers, broken references,
// unknown methods of designer-wired calls, build-list and label entries naming missing files, and
// templates sharing a UniqueId.

#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/ContentProblem.h"

namespace engine {

class ContentChecker {
public:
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
