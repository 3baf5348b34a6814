/*
 * Encodes RGBA pictures and stereo float samples into a media file. Open builds the container, an
 * encoder for each wanted track and the header; AddFrame and AddAudio then convert their input and
 * pass it to Send, which writes the packets that are ready. Sound first collects in pendingAudio_
 * until it fills a codec frame. Finish must come last: it drains the encoders and writes the
 * trailer, which Free alone does not.
 */
#include "engine/video/MediaEncoder.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswscale/swscale.h>
}

#include <algorithm>

namespace engine::video {
namespace {
std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}
}  // namespace

MediaEncoder::~MediaEncoder() { Free(); }

// Also runs on a half-built encoder, after a failed Open; the FFmpeg free calls accept null. It
// leaves the pointers null, so Open can start over on the same object.
void MediaEncoder::Free() {
    sws_freeContext(sws_);
    sws_ = nullptr;
    av_frame_free(&picture_);
    av_packet_free(&packet_);
    avcodec_free_context(&video_);
    avcodec_free_context(&audio_);
    if (format_) {
        // The handle must be closed before the context that holds it is freed. AVFMT_NOFILE
        // formats do their own I/O, so Open made no handle for them.
        if (!(format_->oformat->flags & AVFMT_NOFILE)) avio_closep(&format_->pb);
        avformat_free_context(format_);
    }
    format_ = nullptr;
    videoStream_ = audioStream_ = nullptr;
    headerWritten_ = false;
}

bool MediaEncoder::AddStream(int codecId, AVCodecContext*& ctx, AVStream*& stream, std::string& error) {
    const AVCodec* codec = avcodec_find_encoder(static_cast<AVCodecID>(codecId));
    if (!codec) {
        error = path_ + ": no encoder for " + avcodec_get_name(static_cast<AVCodecID>(codecId));
        return false;
    }
    stream = avformat_new_stream(format_, nullptr);
    ctx = avcodec_alloc_context3(codec);
    if (!stream || !ctx) {
        error = path_ + ": out of memory";
        return false;
    }
    if (codec->type == AVMEDIA_TYPE_VIDEO) {
        ctx->width = settings_.width;
        ctx->height = settings_.height;
        // Timestamps count pictures: at 30 per second, pts 45 is shown at 1.5 s.
        ctx->time_base = {1, settings_.framesPerSecond};
        ctx->framerate = {settings_.framesPerSecond, 1};
        ctx->pix_fmt = AV_PIX_FMT_YUV420P;
        ctx->bit_rate = settings_.videoBitRate;
        ctx->gop_size = settings_.framesPerSecond;
    } else {
        ctx->sample_rate = settings_.audioRate;
        ctx->sample_fmt = codec->sample_fmts ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
        av_channel_layout_default(&ctx->ch_layout, 2);
        ctx->bit_rate = settings_.audioBitRate;
        ctx->time_base = {1, settings_.audioRate};
    }
    // Formats with this flag keep the codec's setup data in the file header, and the encoder heeds
    // the request only if it is set before avcodec_open2.
    if (format_->oformat->flags & AVFMT_GLOBALHEADER) ctx->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int r = avcodec_open2(ctx, codec, nullptr);
    if (r < 0 || avcodec_parameters_from_context(stream->codecpar, ctx) < 0) {
        error = path_ + ": cannot open the " + codec->name + " encoder (" + AvError(r) + ")";
        return false;
    }
    // Only a wish: avformat_write_header may replace it, so Send reads the stream's value again
    // for each packet.
    stream->time_base = ctx->time_base;
    return true;
}

bool MediaEncoder::Open(const std::string& path, const Settings& settings, std::string& error) {
    Free();
    path_ = path;
    settings_ = settings;
    pictures_ = audioSamples_ = 0;
    pendingAudio_.clear();
    bool ok = [&] {
        if (avformat_alloc_output_context2(&format_, nullptr, nullptr, path.c_str()) < 0 || !format_) {
            error = path + ": no container for this file name";
            return false;
        }
        if (settings.width > 0) {
            // YUV420P stores colour at half the width and height, so an odd side such as 639 does
            // not divide evenly.
            if (settings.height <= 0 || settings.width % 2 || settings.height % 2 || settings.framesPerSecond <= 0) {
                error = path + ": pictures need even, positive sizes and a frame rate";
                return false;
            }
            if (!AddStream(AV_CODEC_ID_MPEG4, video_, videoStream_, error)) return false;
            picture_ = av_frame_alloc();
            picture_->format = AV_PIX_FMT_YUV420P;
            picture_->width = settings.width;
            picture_->height = settings.height;
            if (av_frame_get_buffer(picture_, 0) < 0) return (error = path + ": out of memory", false);
            sws_ = sws_getContext(settings.width, settings.height, AV_PIX_FMT_RGBA, settings.width, settings.height,
                                  AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr);
        }
        if (settings.audioRate > 0) {
            if (!AddStream(format_->oformat->audio_codec, audio_, audioStream_, error)) return false;
            bool variable = audio_->codec->capabilities & AV_CODEC_CAP_VARIABLE_FRAME_SIZE;
            // frame_size is known only once AddStream has opened the encoder. Codecs that take any
            // length get blocks of 1024.
            audioFrameSize_ = (audio_->frame_size > 0 && !variable) ? audio_->frame_size : 1024;
        }
        packet_ = av_packet_alloc();
        if (!(format_->oformat->flags & AVFMT_NOFILE)) {
            int r = avio_open(&format_->pb, path.c_str(), AVIO_FLAG_WRITE);
            if (r < 0) return (error = path + ": cannot write (" + AvError(r) + ")", false);
        }
        int r = avformat_write_header(format_, nullptr);
        if (r < 0) return (error = path + ": cannot write the header (" + AvError(r) + ")", false);
        headerWritten_ = true;
        return true;
    }();
    if (!ok) Free();
    return ok;
}

// Feeds one frame, or null to start draining, then writes the packets that are ready. One frame
// may yield none or several, because encoders can hold frames back.
bool MediaEncoder::Send(AVCodecContext* ctx, AVStream* stream, AVFrame* frame, std::string& error) {
    int r = avcodec_send_frame(ctx, frame);
    if (r < 0) {
        error = path_ + ": encoding failed (" + AvError(r) + ")";
        return false;
    }
    while ((r = avcodec_receive_packet(ctx, packet_)) == 0) {
        // Without a duration the container loses the last picture and ends a picture early.
        if (packet_->duration <= 0 && ctx == video_) packet_->duration = 1;
        // From encoder units to container units: from 1/30 to 1/15360, pts 3 becomes 1536.
        av_packet_rescale_ts(packet_, ctx->time_base, stream->time_base);
        packet_->stream_index = stream->index;
        r = av_interleaved_write_frame(format_, packet_);
        if (r < 0) {
            error = path_ + ": cannot write (" + AvError(r) + ")";
            return false;
        }
    }
    // EAGAIN means the encoder wants more input, EOF that draining is complete; both are normal
    // ends.
    return r == AVERROR(EAGAIN) || r == AVERROR_EOF;
}

bool MediaEncoder::AddFrame(const uint8_t* rgba, std::string& error) {
    if (!video_) return (error = path_ + ": no picture track", false);
    // The encoder may still hold a reference to the previous picture's buffer; picture_ then gets
    // its own copy, so sws_scale does not overwrite the held one.
    if (av_frame_make_writable(picture_) < 0) return (error = path_ + ": out of memory", false);
    const uint8_t* src[4] = {rgba, nullptr, nullptr, nullptr};
    int stride[4] = {settings_.width * 4, 0, 0, 0};
    sws_scale(sws_, src, stride, 0, settings_.height, picture_->data, picture_->linesize);
    picture_->pts = pictures_++;
    return Send(video_, videoStream_, picture_, error);
}

// Sends the oldest stereo pairs of pendingAudio_ as one frame and removes them; the buffer must
// hold at least that many.
bool MediaEncoder::SendAudio(size_t samples, std::string& error) {
    AVFrame* f = av_frame_alloc();
    f->nb_samples = static_cast<int>(samples);
    f->format = audio_->sample_fmt;
    f->sample_rate = audio_->sample_rate;
    av_channel_layout_copy(&f->ch_layout, &audio_->ch_layout);
    if (av_frame_get_buffer(f, 0) < 0) {
        av_frame_free(&f);
        return (error = path_ + ": out of memory", false);
    }
    auto fmt = static_cast<AVSampleFormat>(f->format);
    bool planar = av_sample_fmt_is_planar(fmt);
    for (size_t i = 0; i < samples; ++i)
        for (int c = 0; c < 2; ++c) {
            // Values beyond full scale would overflow the integer conversions below.
            float v = std::clamp(pendingAudio_[i * 2 + c], -1.0f, 1.0f);
            // Planar formats have one array per channel, packed ones alternate: the right sample
            // of pair 5 is item 5 of plane 1, or item 11 of plane 0.
            size_t at = planar ? i : i * 2 + c;
            uint8_t* plane = f->extended_data[planar ? c : 0];
            switch (av_get_packed_sample_fmt(fmt)) {
                case AV_SAMPLE_FMT_S16: reinterpret_cast<int16_t*>(plane)[at] = static_cast<int16_t>(v * 32767); break;
                // The factor stays just under the int32 maximum, 2147483647, so full scale still
                // fits.
                case AV_SAMPLE_FMT_S32: reinterpret_cast<int32_t*>(plane)[at] = static_cast<int32_t>(v * 2147483000.0); break;
                case AV_SAMPLE_FMT_DBL: reinterpret_cast<double*>(plane)[at] = v; break;
                default: reinterpret_cast<float*>(plane)[at] = v; break;
            }
        }
    f->pts = audioSamples_;
    audioSamples_ += static_cast<int64_t>(samples);
    pendingAudio_.erase(pendingAudio_.begin(), pendingAudio_.begin() + static_cast<std::ptrdiff_t>(samples * 2));
    bool ok = Send(audio_, audioStream_, f, error);
    av_frame_free(&f);
    return ok;
}

// Sends whole codec frames and keeps the rest: with a frame size of 1024, 2500 pairs added to an
// empty buffer send two frames and leave 452 for the next call or Finish.
bool MediaEncoder::AddAudio(const float* stereo, size_t frames, std::string& error) {
    if (!audio_) return (error = path_ + ": no sound track", false);
    pendingAudio_.insert(pendingAudio_.end(), stereo, stereo + frames * 2);
    while (pendingAudio_.size() / 2 >= static_cast<size_t>(audioFrameSize_))
        if (!SendAudio(static_cast<size_t>(audioFrameSize_), error)) return false;
    return true;
}

// Leftover sound goes first, because an encoder takes no more frames once a null frame has started
// its draining; the trailer follows the last packet. Everything is freed even on failure, so a
// second call reports that nothing is open.
bool MediaEncoder::Finish(std::string& error) {
    if (!headerWritten_) return (error = path_ + ": not open", false);
    bool ok = true;
    if (audio_ && !pendingAudio_.empty()) {
        // The last frame is padded with silence unless the codec takes a short one.
        if (!(audio_->codec->capabilities & AV_CODEC_CAP_SMALL_LAST_FRAME))
            pendingAudio_.resize(static_cast<size_t>(audioFrameSize_) * 2, 0.0f);
        ok = SendAudio(pendingAudio_.size() / 2, error);
    }
    if (ok && video_) ok = Send(video_, videoStream_, nullptr, error);
    if (ok && audio_) ok = Send(audio_, audioStream_, nullptr, error);
    if (ok) {
        int r = av_write_trailer(format_);
        if (r < 0) ok = (error = path_ + ": cannot finish the file (" + AvError(r) + ")", false);
    }
    Free();
    return ok;
}

}  // namespace engine::video
