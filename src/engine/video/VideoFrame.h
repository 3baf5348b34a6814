#pragma once
// One picture of a video: RGBA, 8 bits per channel, rows top to bottom.

#include <cstdint>
#include <vector>

namespace engine::video {

struct VideoFrame {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> rgba;  // width * height * 4
    double time = 0;            // seconds into the video
    int64_t index = -1;         // counts the pictures shown since the video was opened; -1: none yet
};

}  // namespace engine::video
