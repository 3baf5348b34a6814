/*
 * Decodes a video file step by step, driven by the caller's clock. Open sets up the tracks; each
 * DecodeTo pulls packets until the picture due at the given time is in frame_, while one that is
 * not due yet waits in decoded_. Sound packets met on the way are decoded at once into audioOut_,
 * and TakeAudio removes the part that is due, so new sound arrives only while DecodeTo runs.
 * Rewind restarts the timeline without reopening the file.
 */
#include "engine/video/VideoDecoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/Log.h"

namespace engine::video {
namespace {

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

bool Finite(double v) { return std::isfinite(v); }

// One sample of any of libavutil's sample formats as a float.
float SampleAt(const AVFrame& f, AVSampleFormat fmt, int channel, int index, int channels) {
    // Planar data has one array per channel; packed data interleaves them, so in stereo, channel 1
    // of sample 3 is item 3 * 2 + 1 = 7.
    bool planar = av_sample_fmt_is_planar(fmt);
    const uint8_t* base = planar ? f.extended_data[channel] : f.extended_data[0];
    int i = planar ? index : index * channels + channel;
    switch (av_get_packed_sample_fmt(fmt)) {
        // Unsigned bytes are centred on 128: 0 gives -1, 128 gives 0 and 255 about 0.992.
        case AV_SAMPLE_FMT_U8: return (base[i] - 128) / 128.0f;
        case AV_SAMPLE_FMT_S16: return reinterpret_cast<const int16_t*>(base)[i] / 32768.0f;
        case AV_SAMPLE_FMT_S32: return static_cast<float>(reinterpret_cast<const int32_t*>(base)[i] / 2147483648.0);
        case AV_SAMPLE_FMT_FLT: return reinterpret_cast<const float*>(base)[i];
        case AV_SAMPLE_FMT_DBL: return static_cast<float>(reinterpret_cast<const double*>(base)[i]);
        case AV_SAMPLE_FMT_S64:
            return static_cast<float>(static_cast<double>(reinterpret_cast<const int64_t*>(base)[i]) / 9223372036854775808.0);
        // A format without a case here turns into silence.
        default: return 0;
    }
}

}  // namespace

VideoDecoder::~VideoDecoder() { Close(); }

std::string VideoDecoder::Where(double seconds) const {
    char at[32];
    // A damaged time can be NaN or infinite and then prints as 0.00; snprintf cuts an overlong
    // number to the buffer.
    std::snprintf(at, sizeof at, "%.2f", Finite(seconds) ? seconds : 0.0);
    return path_ + " at " + at + " s";
}

// Needs a decodable picture track with an accepted size and time base. No picture is decoded yet:
// frame() keeps index -1 until the first DecodeTo. Failures after the opening Close go through
// fail, which releases whatever was set up so far.
bool VideoDecoder::Open(const std::string& path, std::string& error) {
    Close();
    path_ = path;
    // Our own messages name the file and the time; libav's chatter below errors is noise here.
    av_log_set_level(AV_LOG_ERROR);
    auto fail = [&](const std::string& message) {
        error = path + ": " + message;
        Close();
        return false;
    };
    int r = avformat_open_input(&format_, path.c_str(), nullptr, nullptr);
    if (r < 0) {
        format_ = nullptr;
        return fail("cannot open video (" + AvError(r) + ")");
    }
    if ((r = avformat_find_stream_info(format_, nullptr)) < 0) return fail("cannot read the video's tracks (" + AvError(r) + ")");

    const AVCodec* codec = nullptr;
    videoStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (videoStream_ < 0 || !codec) return fail("no picture track that can be decoded");
    AVStream* vs = format_->streams[videoStream_];
    const AVCodecParameters* par = vs->codecpar;
    if (par->width <= 0 || par->height <= 0 || par->width > kMaxSide || par->height > kMaxSide)
        return fail("picture size " + std::to_string(par->width) + "x" + std::to_string(par->height) + " is not accepted");
    videoTimeBase_ = av_q2d(vs->time_base);
    if (!Finite(videoTimeBase_) || videoTimeBase_ <= 0) return fail("the picture track has no valid time base");
    video_ = avcodec_alloc_context3(codec);
    if (!video_ || avcodec_parameters_to_context(video_, par) < 0) return fail("cannot set up the picture decoder");
    if ((r = avcodec_open2(video_, codec, nullptr)) < 0) return fail("cannot open the picture decoder (" + AvError(r) + ")");
    width_ = par->width;
    height_ = par->height;

    AVRational rate = av_guess_frame_rate(format_, vs, nullptr);
    double fps = rate.den > 0 ? av_q2d(rate) : 0;
    // PictureTime divides by the rate, so it must stay above zero; unknown or absurd rates become
    // 25.
    frameRate_ = Finite(fps) && fps > 0 && fps <= 1000 ? fps : 25;

    // Length: the container's, else the track's; unknown lengths end at the last picture.
    length_ = 0;
    // The container counts in units of AV_TIME_BASE, a million per second: 12500000 is 12.5 s. The
    // track's duration is in its own time base instead.
    if (format_->duration > 0) length_ = static_cast<double>(format_->duration) / AV_TIME_BASE;
    else if (vs->duration > 0) length_ = static_cast<double>(vs->duration) * videoTimeBase_;
    if (!Finite(length_) || length_ < 0) length_ = 0;

    // Sound is optional: a track that cannot be decoded leaves the video silent.
    const AVCodec* acodec = nullptr;
    // Naming the picture stream as the related one prefers sound from the same program.
    audioStream_ = av_find_best_stream(format_, AVMEDIA_TYPE_AUDIO, -1, videoStream_, &acodec, 0);
    if (audioStream_ >= 0 && acodec) {
        const AVCodecParameters* ap = format_->streams[audioStream_]->codecpar;
        bool sane = ap->sample_rate > 0 && ap->sample_rate <= 384000 && ap->ch_layout.nb_channels >= 1 &&
                    ap->ch_layout.nb_channels <= 16;
        audio_ = sane ? avcodec_alloc_context3(acodec) : nullptr;
        if (!audio_ || avcodec_parameters_to_context(audio_, ap) < 0 || avcodec_open2(audio_, acodec, nullptr) < 0) {
            Log::Warning(path + ": the sound track cannot be decoded; the video plays silent");
            // With audio_ null, hasAudio() is false and ReadPacket drops the packets of this
            // track.
            avcodec_free_context(&audio_);
            audioStream_ = -1;
        } else {
            audioRate_ = audio_->sample_rate;
        }
    } else {
        audioStream_ = -1;
    }

    decoded_ = av_frame_alloc();
    audioFrame_ = av_frame_alloc();
    packet_ = av_packet_alloc();
    if (!decoded_ || !audioFrame_ || !packet_) return fail("out of memory");
    frame_ = VideoFrame{};
    return true;
}

// Also runs on a half-opened decoder, since the FFmpeg free calls accept null. frame_ keeps its
// old picture until the next successful Open clears it.
void VideoDecoder::Close() {
    sws_freeContext(sws_);
    sws_ = nullptr;
    av_packet_free(&packet_);
    av_frame_free(&decoded_);
    av_frame_free(&audioFrame_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    if (format_) avformat_close_input(&format_);
    format_ = nullptr;
    videoStream_ = audioStream_ = -1;
    hasDecoded_ = inputEnded_ = videoEnded_ = false;
    lastPictureTime_ = -1;
    audioRate_ = 0;
    audioOut_.clear();
    audioTime_ = 0;
}

// Decoding.

double VideoDecoder::PictureTime(const AVFrame& f) {
    // Fallback for a picture without a timestamp: one frame after the last, so 2.0 s at 25 per
    // second leads to 2.04. The first picture gets 0.
    double t = lastPictureTime_ < 0 ? 0 : lastPictureTime_ + 1.0 / frameRate_;
    if (f.best_effort_timestamp != AV_NOPTS_VALUE) {
        // A track may begin at a non-zero timestamp, which is subtracted to put its start at 0:
        // with a time base of 1/1000, start 500 and stamp 1500 give 1.0 s.
        int64_t start = format_->streams[videoStream_]->start_time;
        int64_t ts = f.best_effort_timestamp - (start != AV_NOPTS_VALUE ? start : 0);
        double s = static_cast<double>(ts) * videoTimeBase_;
        if (Finite(s)) t = s;
    }
    return t < 0 ? 0 : t;
}

VideoDecoder::Status VideoDecoder::DecodeTo(double seconds, std::string& error) {
    if (!IsOpen()) {
        error = path_ + ": not open";
        return Status::Error;
    }
    // Each pass either shows a picture, takes one from the decoder or feeds it a packet; a file
    // ends, so the loop does too.
    for (;;) {
        if (hasDecoded_) {
            double t = PictureTime(*decoded_);
            // The tolerance absorbs rounding when a picture falls exactly on the target. The index
            // test lets the very first picture through even if it is stamped later, so there is
            // something to show.
            if (t > seconds + 1e-6 && frame_.index >= 0) return Status::Ok;
            if (!Convert(*decoded_, error)) return Status::Error;
            lastPictureTime_ = t;
            frame_.time = t;
            ++frame_.index;
            av_frame_unref(decoded_);
            hasDecoded_ = false;
            continue;
        }
        if (videoEnded_) return Status::End;
        int r = avcodec_receive_frame(video_, decoded_);
        if (r == 0) {
            hasDecoded_ = true;
            continue;
        }
        if (r == AVERROR_EOF || (r == AVERROR(EAGAIN) && inputEnded_)) {
            // Once set, later calls return End without asking the decoder again, until Rewind or
            // Close clears the flag.
            videoEnded_ = true;
            return frame_.index >= 0 ? Status::End : (error = Where(0) + ": no picture could be decoded", Status::Error);
        }
        if (r != AVERROR(EAGAIN)) {
            error = Where(lastPictureTime_) + ": cannot decode picture (" + AvError(r) + ")";
            return Status::Error;
        }
        // The decoder has just reported that it has no picture left to give, so it has room for
        // the packet that ReadPacket sends.
        Read read = ReadPacket(error);
        if (read == Read::Error) return Status::Error;
        if (read == Read::End) {
            inputEnded_ = true;
            // A null packet starts draining: the decoder may still hold reordered pictures, which
            // later passes collect until it reports EOF. The sound decoder is emptied right here.
            avcodec_send_packet(video_, nullptr);
            if (audio_) {
                avcodec_send_packet(audio_, nullptr);
                ReceiveAudio(error);
            }
        }
    }
}

// Reads one packet and routes it by its stream; other tracks are dropped. av_read_frame hands over
// a new reference each time, so each branch must unref packet_ before the next read.
VideoDecoder::Read VideoDecoder::ReadPacket(std::string& error) {
    int r = av_read_frame(format_, packet_);
    if (r == AVERROR_EOF) return Read::End;
    if (r < 0) {
        error = Where(lastPictureTime_) + ": cannot read (" + AvError(r) + ")";
        return Read::Error;
    }
    if (packet_->stream_index == videoStream_) {
        r = avcodec_send_packet(video_, packet_);
        av_packet_unref(packet_);
        if (r < 0 && r != AVERROR(EAGAIN)) {
            error = Where(lastPictureTime_) + ": cannot decode picture (" + AvError(r) + ")";
            return Read::Error;
        }
    } else if (audio_ && packet_->stream_index == audioStream_) {
        r = avcodec_send_packet(audio_, packet_);
        av_packet_unref(packet_);
        // A damaged sound packet is skipped: the pictures go on.
        if (r >= 0) ReceiveAudio(error);
    } else {
        av_packet_unref(packet_);
    }
    return Read::Packet;
}

bool VideoDecoder::ReceiveAudio(std::string& error) {
    // Takes out all frames that are ready, which leaves the sound decoder room for its next
    // packet.
    while (avcodec_receive_frame(audio_, audioFrame_) == 0) {
        AppendAudio(*audioFrame_);
        av_frame_unref(audioFrame_);
    }
    return true;
}

// Appends one frame as stereo: mono goes to both sides and channels past the second are ignored.
// Frames at another rate than the one found in Open are dropped, because audioTime_ is computed
// with that single rate.
void VideoDecoder::AppendAudio(const AVFrame& f) {
    int channels = f.ch_layout.nb_channels;
    if (channels < 1 || f.nb_samples <= 0 || f.sample_rate != audioRate_) return;
    auto fmt = static_cast<AVSampleFormat>(f.format);
    // A timestamp sets the clock only when the buffer is empty. Otherwise the new samples are
    // taken to follow directly on those already waiting.
    if (audioOut_.empty() && f.best_effort_timestamp != AV_NOPTS_VALUE) {
        const AVStream* st = format_->streams[audioStream_];
        int64_t ts = f.best_effort_timestamp - (st->start_time != AV_NOPTS_VALUE ? st->start_time : 0);
        double t = static_cast<double>(ts) * av_q2d(st->time_base);
        if (Finite(t)) audioTime_ = std::max(t, 0.0);
    }
    // A file whose sound runs far ahead of its pictures keeps only the latest seconds.
    size_t cap = static_cast<size_t>(kMaxAudioSeconds * audioRate_) * 2;
    // At 48000 the cap is 960000 floats. Trimming comes before the append, so the buffer may
    // exceed it by one frame. audioTime_ moves with the front: dropping 96000 floats, 48000 pairs,
    // adds one second.
    if (audioOut_.size() > cap) {
        size_t drop = audioOut_.size() - cap;
        audioOut_.erase(audioOut_.begin(), audioOut_.begin() + static_cast<std::ptrdiff_t>(drop));
        audioTime_ += static_cast<double>(drop / 2) / audioRate_;
    }
    size_t at = audioOut_.size();
    audioOut_.resize(at + static_cast<size_t>(f.nb_samples) * 2);
    for (int i = 0; i < f.nb_samples; ++i) {
        float l = SampleAt(f, fmt, 0, i, channels);
        float r = channels > 1 ? SampleAt(f, fmt, 1, i, channels) : l;
        // Float tracks can carry NaN or infinity; these become silence instead of reaching the
        // caller.
        audioOut_[at + static_cast<size_t>(i) * 2] = Finite(l) ? l : 0;
        audioOut_[at + static_cast<size_t>(i) * 2 + 1] = Finite(r) ? r : 0;
    }
}

std::vector<float> VideoDecoder::TakeAudio(double upTo) {
    if (audioRate_ <= 0 || audioOut_.empty()) return {};
    // With the buffer starting at 1.0 s, a rate of 48000 and upTo 1.5, 24000 pairs are due. If
    // fewer are buffered, all of them go out; an upTo before the start gives none.
    double due = (upTo - audioTime_) * audioRate_;
    size_t buffered = audioOut_.size() / 2;
    size_t n = due <= 0 ? 0 : std::min(buffered, static_cast<size_t>(due));
    std::vector<float> out(audioOut_.begin(), audioOut_.begin() + static_cast<std::ptrdiff_t>(n * 2));
    audioOut_.erase(audioOut_.begin(), audioOut_.begin() + static_cast<std::ptrdiff_t>(n * 2));
    audioTime_ += static_cast<double>(n) / audioRate_;
    return out;
}

bool VideoDecoder::Convert(const AVFrame& f, std::string& error) {
    // Checked again for each picture, because a stream can change its size after Open looked at
    // the track's parameters.
    if (f.width <= 0 || f.height <= 0 || f.width > kMaxSide || f.height > kMaxSide) {
        error = Where(lastPictureTime_) + ": picture of size " + std::to_string(f.width) + "x" + std::to_string(f.height);
        return false;
    }
    // Keeps the same context while size and pixel format stay the same and replaces it when they
    // change.
    sws_ = sws_getCachedContext(sws_, f.width, f.height, static_cast<AVPixelFormat>(f.format), f.width, f.height,
                                AV_PIX_FMT_RGBA, SWS_BILINEAR, nullptr, nullptr, nullptr);
    if (!sws_) {
        error = Where(lastPictureTime_) + ": cannot convert pictures of this pixel format";
        return false;
    }
    frame_.width = f.width;
    frame_.height = f.height;
    frame_.rgba.resize(static_cast<size_t>(f.width) * f.height * 4);
    uint8_t* dst[4] = {frame_.rgba.data(), nullptr, nullptr, nullptr};
    int stride[4] = {f.width * 4, 0, 0, 0};
    sws_scale(sws_, f.data, f.linesize, 0, f.height, dst, stride);
    return true;
}

// Flushing must follow the seek: it discards pictures and sound held from the old position and
// ends the draining state, so the decoders accept packets again. frame_ stays as it is, so the
// last picture remains visible and its index goes on counting across loops.
bool VideoDecoder::Rewind(std::string& error) {
    if (!IsOpen()) return false;
    int64_t start = format_->streams[videoStream_]->start_time;
    // The target is in the stream's own time base; the flag picks a key frame at or before it,
    // where decoding can begin.
    int r = av_seek_frame(format_, videoStream_, start != AV_NOPTS_VALUE ? start : 0, AVSEEK_FLAG_BACKWARD);
    if (r < 0) {
        error = path_ + ": cannot go back to the start (" + AvError(r) + ")";
        return false;
    }
    avcodec_flush_buffers(video_);
    if (audio_) avcodec_flush_buffers(audio_);
    av_frame_unref(decoded_);
    hasDecoded_ = inputEnded_ = videoEnded_ = false;
    lastPictureTime_ = -1;
    audioOut_.clear();
    audioTime_ = 0;
    return true;
}

}  // namespace engine::video
