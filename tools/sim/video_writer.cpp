#include "sim/video_writer.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavcodec/bsf.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "base/part_file.h"
#include "base/step_period.h"

namespace {

// One frame per step: 33 ms, exactly, as a rational time base.
constexpr AVRational kFrameTime{kStepPeriodMs, 1000};
// A key frame every 300 steps (9.9 s), so a player can seek.
constexpr int kKeyFrameSteps = 300;

struct Setting {
    const char* preset;  // H.264: x264's preset; VP9: the deadline
    int speed;           // VP9: cpu-used
    int quality;         // H.264 and VP9: the constant quality (crf)
    bool fullColour;     // 4:4:4: the colour of every pixel kept (the glow lines are one or two
                         // pixels wide, and 4:2:0 halves their colour); 4:2:0 plays anywhere
    int audioKbps;       // AAC; Opus takes two thirds of it
};

// draft, good, best: smaller to finer. The ground's fine detail scrolls under everything, so
// little of a frame repeats the one before: on one core only x264's fastest preset keeps a lap
// of full colour under three minutes, and a low crf keeps the frames within 35 dB of the
// runner's PNGs.
constexpr Setting kH264[] = {{"ultrafast", 0, 23, false, 128},
                             {"ultrafast", 0, 12, true, 160},
                             {"superfast", 0, 10, true, 256}};
constexpr Setting kVp9[] = {
    {"realtime", 8, 36, false, 128}, {"realtime", 8, 24, true, 160}, {"good", 4, 16, true, 256}};

std::string AvError(int code) {
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof text);
    return text;
}

std::string Extension(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
    std::string extension = path.substr(dot + 1);
    for (char& c : extension) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return extension;
}

}  // namespace

bool VideoFormatFor(const std::string& path, VideoFormat& format) {
    const std::string extension = Extension(path);
    if (extension == "mp4")
        format = {"mp4", "libx264", "aac"};
    else if (extension == "webm")
        format = {"webm", "libvpx-vp9", "libopus"};
    else if (extension == "mkv")
        format = {"matroska", "libx264", "libopus"};
    else
        return false;
    return true;
}

bool ParseVideoQuality(const std::string& name, VideoQuality& quality) {
    if (name == "draft")
        quality = VideoQuality::Draft;
    else if (name == "good")
        quality = VideoQuality::Good;
    else if (name == "best")
        quality = VideoQuality::Best;
    else
        return false;
    return true;
}

struct VideoWriter::Parts {
    AVFormatContext* format = nullptr;
    AVCodecContext* video = nullptr;
    AVCodecContext* audio = nullptr;
    AVStream* videoStream = nullptr;
    AVStream* audioStream = nullptr;
    AVBSFContext* withoutSei = nullptr;  // H.264: drops x264's note of its version and options
    SwsContext* scaler = nullptr;
    SwrContext* resampler = nullptr;
    AVAudioFifo* fifo = nullptr;
    AVFrame* picture = nullptr;
    AVFrame* sound = nullptr;
    AVPacket* packet = nullptr;
    std::uint8_t** converted = nullptr;  // resampled sound on its way to the fifo
    int convertedCapacity = 0;
    std::int64_t nextPicture = 0;
    std::int64_t nextSample = 0;
    std::string path;
    PartFile part;  // where the video is written until it is finished
    bool fileOpen = false;

    ~Parts() {
        if (converted != nullptr) av_freep(&converted[0]);
        av_freep(&converted);
        av_packet_free(&packet);
        av_frame_free(&sound);
        av_frame_free(&picture);
        if (fifo != nullptr) av_audio_fifo_free(fifo);
        swr_free(&resampler);
        sws_freeContext(scaler);
        av_bsf_free(&withoutSei);
        avcodec_free_context(&audio);
        avcodec_free_context(&video);
        if (format != nullptr && fileOpen) avio_closep(&format->pb);
        avformat_free_context(format);
    }

    // The steps of opening a video, each false with the reason.
    bool StartPicture(const AVCodec* codec, const VideoFormat& kind, const Setting& setting,
                      int width, int height, bool globalHeader, std::string& error);
    bool StartSound(const AVCodec* codec, const VideoFormat& kind, const Setting& setting,
                    int sampleRate, bool globalHeader, std::string& error);
    bool MakeStreams(bool h264, std::string& error);
    bool WriteHeader(const VideoFormat& kind, std::string& error);
    bool StartConverters(int sampleRate, std::string& error);

    // Writes one encoded packet, in `from` time, to its stream.
    bool Write(AVStream* stream, AVRational from, std::string& error) {
        av_packet_rescale_ts(packet, from, stream->time_base);
        packet->stream_index = stream->index;
        const int result = av_interleaved_write_frame(format, packet);
        if (result < 0) {
            error = "cannot write " + path + ": " + AvError(result);
            return false;
        }
        return true;
    }

    // Sends a frame (null: the end) to an encoder and writes what comes out.
    bool Encode(AVCodecContext* codec, AVStream* stream, const AVFrame* frame, std::string& error) {
        int result = avcodec_send_frame(codec, frame);
        while (result >= 0) {
            result = avcodec_receive_packet(codec, packet);
            if (result == AVERROR(EAGAIN) || result == AVERROR_EOF) break;
            if (result < 0) break;
            if (codec == video && withoutSei != nullptr) {
                if (!Filter(packet, error)) return false;
            } else if (!Write(stream, codec->time_base, error)) {
                return false;
            }
        }
        if (result == AVERROR_EOF && codec == video && withoutSei != nullptr) {
            if (!Filter(nullptr, error)) return false;
        }
        if (result < 0 && result != AVERROR(EAGAIN) && result != AVERROR_EOF) {
            error = std::string("cannot encode the ") + (codec == video ? "picture" : "sound") +
                    ": " + AvError(result);
            return false;
        }
        return true;
    }

    bool Filter(AVPacket* in, std::string& error) {
        int result = av_bsf_send_packet(withoutSei, in);
        while (result >= 0) {
            result = av_bsf_receive_packet(withoutSei, packet);
            if (result < 0) break;
            if (!Write(videoStream, withoutSei->time_base_out, error)) return false;
        }
        if (result != AVERROR(EAGAIN) && result != AVERROR_EOF) {
            error = "cannot encode the picture: " + AvError(result);
            return false;
        }
        return true;
    }

    // Encodes whole frames of sound from the fifo; at the end, the rest too.
    bool DrainSound(bool end, std::string& error) {
        while (av_audio_fifo_size(fifo) >= audio->frame_size ||
               (end && av_audio_fifo_size(fifo) > 0)) {
            sound->nb_samples = std::min(av_audio_fifo_size(fifo), audio->frame_size);
            if (av_frame_make_writable(sound) < 0 ||
                av_audio_fifo_read(fifo, reinterpret_cast<void**>(sound->data), sound->nb_samples) <
                    sound->nb_samples) {
                error = "cannot encode the sound: out of memory";
                return false;
            }
            sound->pts = nextSample;
            nextSample += sound->nb_samples;
            if (!Encode(audio, audioStream, sound, error)) return false;
        }
        return true;
    }

    // Resamples `frames` (none and null: what the resampler still holds) into the fifo.
    bool Resample(const float* samples, int frames, std::string& error) {
        const int room = swr_get_out_samples(resampler, frames);
        if (room > convertedCapacity) {
            if (converted != nullptr) av_freep(&converted[0]);
            av_freep(&converted);
            if (av_samples_alloc_array_and_samples(&converted, nullptr, 2, room, audio->sample_fmt,
                                                   0) < 0) {
                error = "cannot encode the sound: out of memory";
                return false;
            }
            convertedCapacity = room;
        }
        const std::uint8_t* in[] = {reinterpret_cast<const std::uint8_t*>(samples)};
        const int got = swr_convert(resampler, converted, room, samples ? in : nullptr, frames);
        if (got < 0 || av_audio_fifo_write(fifo, reinterpret_cast<void**>(converted), got) < got) {
            error = "cannot resample the sound";
            return false;
        }
        return true;
    }
};

VideoWriter::VideoWriter() = default;

VideoWriter::~VideoWriter() {
    Abandon();
}

// The picture: even sizes, one frame per step, encoded on one thread (a fixed split of the work,
// so the bytes do not depend on the machine).
bool VideoWriter::Parts::StartPicture(const AVCodec* codec, const VideoFormat& kind,
                                      const Setting& setting, int width, int height,
                                      bool globalHeader, std::string& error) {
    const bool h264 = std::strcmp(kind.videoCodec, "libx264") == 0;
    video = avcodec_alloc_context3(codec);
    video->width = width & ~1;
    video->height = height & ~1;
    video->pix_fmt = setting.fullColour ? AV_PIX_FMT_YUV444P : AV_PIX_FMT_YUV420P;
    video->time_base = kFrameTime;
    video->framerate = av_inv_q(kFrameTime);
    video->gop_size = kKeyFrameSteps;
    video->thread_count = 1;
    video->flags |= AV_CODEC_FLAG_BITEXACT | (globalHeader ? AV_CODEC_FLAG_GLOBAL_HEADER : 0);
    video->colorspace = AVCOL_SPC_SMPTE170M;  // what the converter below uses
    video->color_range = AVCOL_RANGE_MPEG;
    // Tuned for PSNR: the picture as drawn, with no grain added for the eye.
    void* codecOptions = video->priv_data;
    const bool set = h264 ? av_opt_set(codecOptions, "preset", setting.preset, 0) >= 0 &&
                                av_opt_set(codecOptions, "tune", "psnr", 0) >= 0 &&
                                av_opt_set_int(codecOptions, "crf", setting.quality, 0) >= 0
                          : av_opt_set(codecOptions, "deadline", setting.preset, 0) >= 0 &&
                                av_opt_set_int(codecOptions, "cpu-used", setting.speed, 0) >= 0 &&
                                av_opt_set_int(codecOptions, "crf", setting.quality, 0) >= 0 &&
                                av_opt_set_int(codecOptions, "row-mt", 0, 0) >= 0 &&
                                av_opt_set(codecOptions, "tune", "psnr", 0) >= 0;
    if (!h264) video->bit_rate = 0;  // constant quality
    if (!set) {
        error = std::string("cannot set the ") + kind.videoCodec + " encoder's options";
        return false;
    }
    const int result = avcodec_open2(video, codec, nullptr);
    if (result < 0) {
        error = std::string("cannot start the ") + kind.videoCodec + " encoder: " + AvError(result);
        return false;
    }
    return true;
}

// The sound, at the encoder's own rate and sample format (Opus takes only 48 kHz).
bool VideoWriter::Parts::StartSound(const AVCodec* codec, const VideoFormat& kind,
                                    const Setting& setting, int sampleRate, bool globalHeader,
                                    std::string& error) {
    const bool opus = std::strcmp(kind.audioCodec, "libopus") == 0;
    audio = avcodec_alloc_context3(codec);
    const AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    av_channel_layout_copy(&audio->ch_layout, &stereo);
    audio->sample_rate = opus ? 48000 : sampleRate;
    audio->sample_fmt = codec->sample_fmts != nullptr ? codec->sample_fmts[0] : AV_SAMPLE_FMT_FLTP;
    audio->bit_rate = static_cast<std::int64_t>(setting.audioKbps) * (opus ? 667 : 1000);
    audio->time_base = AVRational{1, audio->sample_rate};
    audio->thread_count = 1;
    audio->flags |= AV_CODEC_FLAG_BITEXACT | (globalHeader ? AV_CODEC_FLAG_GLOBAL_HEADER : 0);
    const int result = avcodec_open2(audio, codec, nullptr);
    if (result < 0) {
        error = std::string("cannot start the ") + kind.audioCodec + " encoder: " + AvError(result);
        return false;
    }
    return true;
}

// The file's two streams; for H.264 also the filter that takes x264's SEI units out of the
// picture stream, whose parameters the stream then takes.
bool VideoWriter::Parts::MakeStreams(bool h264, std::string& error) {
    videoStream = avformat_new_stream(format, nullptr);
    audioStream = avformat_new_stream(format, nullptr);
    if (videoStream == nullptr || audioStream == nullptr) {
        error = "cannot make the video's streams";
        return false;
    }
    videoStream->time_base = video->time_base;
    videoStream->avg_frame_rate = video->framerate;
    audioStream->time_base = audio->time_base;
    avcodec_parameters_from_context(videoStream->codecpar, video);
    avcodec_parameters_from_context(audioStream->codecpar, audio);
    if (!h264) return true;
    const AVBitStreamFilter* filter = av_bsf_get_by_name("filter_units");
    if (filter == nullptr || av_bsf_alloc(filter, &withoutSei) < 0) {
        error = "this FFmpeg has no filter_units bitstream filter";
        return false;
    }
    avcodec_parameters_copy(withoutSei->par_in, videoStream->codecpar);
    withoutSei->time_base_in = video->time_base;
    // SEI units: x264's note of its version and options would differ between builds.
    if (av_opt_set(withoutSei->priv_data, "remove_types", "6", 0) < 0 ||
        av_bsf_init(withoutSei) < 0 ||
        avcodec_parameters_copy(videoStream->codecpar, withoutSei->par_out) < 0) {
        error = "cannot start the filter_units bitstream filter";
        return false;
    }
    return true;
}

// Opens the part file and writes the container's header into it.
bool VideoWriter::Parts::WriteHeader(const VideoFormat& kind, std::string& error) {
    int result = avio_open(&format->pb, part.PartPath().c_str(), AVIO_FLAG_WRITE);
    if (result < 0) {
        error = "cannot write " + path + ": " + AvError(result);
        return false;
    }
    fileOpen = true;
    AVDictionary* options = nullptr;
    // The index first in an MP4, so that a player can start before the whole file is in.
    if (std::strcmp(kind.muxer, "mp4") == 0) av_dict_set(&options, "movflags", "+faststart", 0);
    result = avformat_write_header(format, &options);
    av_dict_free(&options);
    if (result < 0) {
        error = "cannot write " + path + ": " + AvError(result);
        return false;
    }
    return true;
}

// The picture's colour converter, the sound's resampler, and the frames and queue they fill.
bool VideoWriter::Parts::StartConverters(int sampleRate, std::string& error) {
    scaler = sws_getContext(
        video->width, video->height, AV_PIX_FMT_BGR0, video->width, video->height, video->pix_fmt,
        SWS_BILINEAR | SWS_ACCURATE_RND | SWS_BITEXACT, nullptr, nullptr, nullptr);
    AVChannelLayout in = AV_CHANNEL_LAYOUT_STEREO;
    // A change of rate (Opus) resamples in integers: floating point would pick its vector code
    // by the processor, and the bytes would follow the machine.
    if (scaler == nullptr ||
        swr_alloc_set_opts2(&resampler, &audio->ch_layout, audio->sample_fmt, audio->sample_rate,
                            &in, AV_SAMPLE_FMT_FLT, sampleRate, 0, nullptr) < 0 ||
        (audio->sample_rate != sampleRate &&
         av_opt_set_sample_fmt(resampler, "internal_sample_fmt", AV_SAMPLE_FMT_S16P, 0) < 0) ||
        swr_init(resampler) < 0) {
        error = "cannot start the picture and sound converters";
        return false;
    }
    fifo = av_audio_fifo_alloc(audio->sample_fmt, 2, std::max(audio->frame_size, 1));
    picture = av_frame_alloc();
    sound = av_frame_alloc();
    packet = av_packet_alloc();
    if (fifo == nullptr || picture == nullptr || sound == nullptr || packet == nullptr) {
        error = "out of memory";
        return false;
    }
    picture->format = video->pix_fmt;
    picture->width = video->width;
    picture->height = video->height;
    sound->format = audio->sample_fmt;
    sound->sample_rate = audio->sample_rate;
    sound->nb_samples = audio->frame_size;
    av_channel_layout_copy(&sound->ch_layout, &audio->ch_layout);
    if (av_frame_get_buffer(picture, 0) < 0 || av_frame_get_buffer(sound, 0) < 0) {
        error = "out of memory";
        return false;
    }
    return true;
}

bool VideoWriter::Open(const std::string& path, VideoQuality quality, int width, int height,
                       int sampleRate, std::string& error) {
    VideoFormat kind;
    if (!VideoFormatFor(path, kind)) {
        error = "cannot tell the video format of " + path + " (use .mp4, .webm or .mkv)";
        return false;
    }
    av_log_set_level(AV_LOG_ERROR);
    parts_ = std::make_unique<Parts>();
    Parts& p = *parts_;
    p.path = path;
    // A name of its own beside the file, so that no other file (nor another run's) is touched.
    std::string why;
    if (!p.part.Create(path, why)) {
        error = "cannot write " + why;
        return false;
    }
    const bool h264 = std::strcmp(kind.videoCodec, "libx264") == 0;
    const Setting& setting = (h264 ? kH264 : kVp9)[static_cast<int>(quality)];
    const AVCodec* videoCodec = avcodec_find_encoder_by_name(kind.videoCodec);
    const AVCodec* audioCodec = avcodec_find_encoder_by_name(kind.audioCodec);
    if (videoCodec == nullptr || audioCodec == nullptr) {
        error = std::string("this FFmpeg has no ") +
                (videoCodec == nullptr ? kind.videoCodec : kind.audioCodec) + " encoder";
        return false;
    }
    if (avformat_alloc_output_context2(&p.format, nullptr, kind.muxer, p.part.PartPath().c_str()) <
        0) {
        error = std::string("this FFmpeg cannot write ") + kind.muxer;
        return false;
    }
    // No time, version or random number goes into the file: the same run, the same bytes.
    p.format->flags |= AVFMT_FLAG_BITEXACT;
    const bool globalHeader = (p.format->oformat->flags & AVFMT_GLOBALHEADER) != 0;
    return p.StartPicture(videoCodec, kind, setting, width, height, globalHeader, error) &&
           p.StartSound(audioCodec, kind, setting, sampleRate, globalHeader, error) &&
           p.MakeStreams(h264, error) && p.WriteHeader(kind, error) &&
           p.StartConverters(sampleRate, error);
}

bool VideoWriter::AddFrame(const FrameBuffer& frame, std::string& error) {
    Parts& p = *parts_;
    if (frame.width < p.video->width || frame.height < p.video->height) {
        error = "a frame of another size than the video's";
        return false;
    }
    if (av_frame_make_writable(p.picture) < 0) {
        error = "out of memory";
        return false;
    }
    // The frame's 0x00RRGGBB words are B, G, R, unused in memory.
    const std::uint8_t* rows[] = {reinterpret_cast<const std::uint8_t*>(frame.pixels.data())};
    const int stride[] = {frame.width * 4};
    sws_scale(p.scaler, rows, stride, 0, p.video->height, p.picture->data, p.picture->linesize);
    p.picture->pts = p.nextPicture++;
    return p.Encode(p.video, p.videoStream, p.picture, error);
}

bool VideoWriter::AddSound(const float* samples, std::size_t frames, std::string& error) {
    Parts& p = *parts_;
    return p.Resample(samples, static_cast<int>(frames), error) && p.DrainSound(false, error);
}

bool VideoWriter::Finish(std::string& error) {
    Parts& p = *parts_;
    if (!p.Resample(nullptr, 0, error) || !p.DrainSound(true, error) ||
        !p.Encode(p.audio, p.audioStream, nullptr, error) ||
        !p.Encode(p.video, p.videoStream, nullptr, error)) {
        return false;
    }
    int result = av_write_trailer(p.format);
    if (result >= 0) {
        result = avio_closep(&p.format->pb);
        p.fileOpen = false;
    }
    if (result < 0) {
        error = "cannot write " + p.path + ": " + AvError(result);
        return false;
    }
    std::string why;
    if (!p.part.Commit(why)) {
        error = "cannot write " + why;
        return false;
    }
    parts_.reset();
    return true;
}

void VideoWriter::Abandon() {
    parts_.reset();  // the part file goes with it
}
