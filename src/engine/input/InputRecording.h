#pragma once
// A recording of input edges, frame by frame: what --record-input writes and --replay-input reads.
//
// A text file, one edge per line after the header line "woodhew-input 1":
//   <frame> key <scancode> <0|1>
//   <frame> mbutton <button> <0|1> <x> <y> <fromTouch 0|1>
//   <frame> mmove <x> <y> <fromTouch 0|1>
//   <frame> wheel <x> <y>
//   <frame> pad+ <id> <gc|joy> <name to the end of the line>
//   <frame> pad- <id>
//   <frame> pbutton <id> <button> <0|1>
//   <frame> paxis <id> <axis> <value>
//   <frame> tdown|tmove|tup <finger> <x> <y>
// Frames count from 0 (the first frame of the run) and never decrease; positions are screen
// pixels, y up. Empty lines and lines starting with '#' are skipped.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEdge.h"

namespace engine::input {

class InputRecording {
public:
    static constexpr std::string_view kHeader = "woodhew-input";
    static constexpr int kVersion = 1;
    // Outside input is refused beyond these.
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;
    static constexpr std::size_t kMaxLineBytes = 1024;
    static constexpr std::size_t kMaxNameBytes = 256;
    static constexpr int kMaxPads = 64;
    static constexpr int kMaxFingers = 64;
    static constexpr std::int64_t kMaxFrame = std::int64_t{1} << 40;
    static constexpr float kMaxCoordinate = 1e6f;

    struct Entry {
        std::int64_t frame = 0;
        InputEdge edge;
        bool operator==(const Entry&) const = default;
    };

    std::vector<Entry> entries;

    void Add(std::int64_t frame, const InputEdge& edge) { entries.push_back(Entry{frame, edge}); }

    // The text form. Names lose control characters and are cut to kMaxNameBytes.
    std::string Serialize() const;
    // Fails with "<fileName>: line L, column C: <reason>" in *error.
    static std::optional<InputRecording> Parse(std::string_view text, std::string_view fileName, std::string* error);
    static std::optional<InputRecording> Load(const std::string& path, std::string* error);
    bool Save(const std::string& path) const;
};

}  // namespace engine::input
