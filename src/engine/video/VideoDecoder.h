#pragma once
// Reads a video file with libavformat/libavcodec: pictures converted to RGBA with libswscale, the
// first sound track to float stereo at its own rate. Everything in the file is outside input: each
// failure ends the decoding with a message that names the file and the time reached.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/video/VideoFrame.h"

struct AVFormatContext;
struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct SwsContext;

namespace engine::video {

class VideoDecoder {
public:
    // Pictures larger than this on either side are refused.
    static constexpr int kMaxSide = 4096;
    // Sound decoded ahead of the pictures is kept up to this much.
    static constexpr double kMaxAudioSeconds = 10;

    VideoDecoder() = default;
    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return format_ != nullptr; }

    // Queries.
    int width() const { return width_; }
    int height() const { return height_; }
    double length() const { return length_; }  // seconds; 0 when the file does not say
    double frameRate() const { return frameRate_; }
    bool hasAudio() const { return audio_ != nullptr; }
    int audioRate() const { return audioRate_; }

    enum class Status { Ok, End, Error };
    // Decodes forward until the latest picture at or before `seconds` is in frame(); End once the
    // last picture is shown. Sound decoded on the way is appended to the audio buffer.
    Status DecodeTo(double seconds, std::string& error);
    // Back to the start (for looping).
    bool Rewind(std::string& error);

    const VideoFrame& frame() const { return frame_; }
    // Float stereo at audioRate(): the decoded sound that starts before `upTo` seconds (sound is
    // decoded ahead of the pictures; handing it out by its time keeps it in step with them).
    std::vector<float> TakeAudio(double upTo);

private:
    enum class Read { Packet, End, Error };
    Read ReadPacket(std::string& error);
    bool ReceiveAudio(std::string& error);
    void AppendAudio(const AVFrame& f);
    bool Convert(const AVFrame& f, std::string& error);
    double PictureTime(const AVFrame& f);
    std::string Where(double seconds) const;

    std::string path_;
    AVFormatContext* format_ = nullptr;
    AVCodecContext* video_ = nullptr;
    AVCodecContext* audio_ = nullptr;
    int videoStream_ = -1;
    int audioStream_ = -1;
    AVFrame* decoded_ = nullptr;  // picture waiting for its time
    bool hasDecoded_ = false;
    AVFrame* audioFrame_ = nullptr;
    AVPacket* packet_ = nullptr;
    SwsContext* sws_ = nullptr;
    bool inputEnded_ = false;
    bool videoEnded_ = false;
    int width_ = 0, height_ = 0;
    double length_ = 0;
    double frameRate_ = 25;
    double videoTimeBase_ = 0;
    double lastPictureTime_ = -1;
    int audioRate_ = 0;
    VideoFrame frame_;
    std::vector<float> audioOut_;  // stereo, waiting for its time
    double audioTime_ = 0;         // time of audioOut_'s first sample
};

}  // namespace engine::video
