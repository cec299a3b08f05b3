#pragma once
// A run as one video file: the rendered frames, one per step at the game's 1000/33 frames a
// second, and the run's mixed sound, encoded and muxed by FFmpeg's libraries as they come (no
// frame is kept). The file is written beside its name and takes the name only when finished,
// so a failed run leaves nothing half written. The same frames and sound give the same bytes.

#include <memory>
#include <string>

#include "gfx/frame_buffer.h"

enum class VideoQuality { Draft, Good, Best };

// What a file name's extension asks for.
struct VideoFormat {
    const char* muxer;  // FFmpeg's name of the container
    const char* videoCodec;
    const char* audioCodec;
};

// The format for .mp4 (H.264 and AAC), .webm (VP9 and Opus) or .mkv (H.264 and Opus, which
// Matroska trims to the sample, where AAC's lead-in would not be); false for any other name.
bool VideoFormatFor(const std::string& path, VideoFormat& format);
// "draft", "good" or "best"; false for any other name.
bool ParseVideoQuality(const std::string& name, VideoQuality& quality);

class VideoWriter {
  public:
    VideoWriter();
    ~VideoWriter();  // abandons an unfinished file
    VideoWriter(const VideoWriter&) = delete;
    VideoWriter& operator=(const VideoWriter&) = delete;

    // Opens the encoders and the file for frames of `width` x `height` (cut to even sizes) and
    // interleaved stereo float sound at `sampleRate`. False with the reason.
    bool Open(const std::string& path, VideoQuality quality, int width, int height, int sampleRate,
              std::string& error);
    // The next frame, then the sound that plays while it shows.
    bool AddFrame(const FrameBuffer& frame, std::string& error);
    bool AddSound(const float* samples, std::size_t frames, std::string& error);
    // Flushes the encoders, writes the file's index and gives the file its name.
    bool Finish(std::string& error);
    // Closes and deletes the unfinished file.
    void Abandon();

  private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};
