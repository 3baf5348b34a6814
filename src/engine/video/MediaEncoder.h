#pragma once
// Writes a video (MPEG-4 pictures, the container's usual sound codec) or a sound file (width 0)
// with libavformat/libavcodec. The content tools make the game's clips and sounds with it, and
// the tests make the small clips they play.

#include <cstdint>
#include <string>
#include <vector>

struct AVFormatContext;
struct AVCodecContext;
struct AVStream;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine::video {

class MediaEncoder {
public:
    struct Settings {
        int width = 0, height = 0;  // 0: sound only
        int framesPerSecond = 30;
        int64_t videoBitRate = 1'500'000;
        int audioRate = 0;  // 0: no sound track
        int64_t audioBitRate = 128'000;
    };

    MediaEncoder() = default;
    ~MediaEncoder();
    MediaEncoder(const MediaEncoder&) = delete;
    MediaEncoder& operator=(const MediaEncoder&) = delete;

    // The container follows the file's extension (.mp4, .mkv, .ogg...).
    bool Open(const std::string& path, const Settings& settings, std::string& error);
    // One picture, width * height RGBA.
    bool AddFrame(const uint8_t* rgba, std::string& error);
    // Interleaved stereo float samples at the sound rate.
    bool AddAudio(const float* stereo, size_t frames, std::string& error);
    bool Finish(std::string& error);

private:
    bool AddStream(int codecId, AVCodecContext*& ctx, AVStream*& stream, std::string& error);
    bool Send(AVCodecContext* ctx, AVStream* stream, AVFrame* frame, std::string& error);
    bool SendAudio(size_t samples, std::string& error);
    void Free();

    std::string path_;
    Settings settings_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    AVStream* videoStream_ = nullptr;
    AVStream* audioStream_ = nullptr;
    AVFrame* picture_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    int64_t pictures_ = 0;
    int64_t audioSamples_ = 0;
    int audioFrameSize_ = 1024;
    std::vector<float> pendingAudio_;  // stereo, not yet a whole codec frame
    bool headerWritten_ = false;
};

}  // namespace engine::video
