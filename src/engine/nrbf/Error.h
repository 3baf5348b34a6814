#pragma once
// The one error of the codec: what went wrong and the byte offset where it was found (in the input
// for reading and binding, in the output for writing).

#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine::nrbf {

class Error : public std::runtime_error {
public:
    Error(std::string message, size_t offset)
        : std::runtime_error(message + " at byte " + std::to_string(offset)),
          message_(std::move(message)),
          offset_(offset) {}

    // The message without the position.
    const std::string& Message() const { return message_; }
    size_t Offset() const { return offset_; }

private:
    std::string message_;
    size_t offset_;
};

}  // namespace engine::nrbf
