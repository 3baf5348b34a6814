#pragma once
// One fault found in a content file: which file, where in it, and what is wrong. Loading logs these
// as errors; the content checker collects them.

#include <functional>
#include <string>

namespace engine {

struct ContentProblem {
    std::string file;     // as on disk, e.g. "content/Scenes/Intro.scene.json"
    std::string where;    // a JSON path ("/objects/3/components/1/fields/speed"), or "line 4, column 9"
    std::string message;  // what is wrong, e.g. "expected a number, got \"fast\""

    // "file: where: message" (the where part left out when empty).
    std::string ToString() const {
        std::string out = file;
        if (!where.empty()) out += ": " + where;
        return out + ": " + message;
    }
    bool operator==(const ContentProblem&) const = default;
};

using ContentProblemSink = std::function<void(ContentProblem)>;

}  // namespace engine
