#pragma once
// One fault of a level source, with the place it was found (line and column from 1).

#include <string>

namespace levels {

struct Fault {
    std::string file;
    int line = 1;
    int column = 1;
    std::string message;

    // "file:line:column: message"
    std::string ToString() const {
        return file + ":" + std::to_string(line) + ":" + std::to_string(column) + ": " + message;
    }
    bool operator==(const Fault&) const = default;
};

}  // namespace levels
