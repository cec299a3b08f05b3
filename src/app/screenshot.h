#pragma once
// F12: the frame as the window shows it, at its density, saved as a PNG. The frame is copied at
// the press and encoded on a thread of its own, so the game paints on meanwhile.

#include <condition_variable>
#include <ctime>
#include <deque>
#include <mutex>
#include <string>
#include <thread>

#include "gfx/frame_buffer.h"

// Where screenshots go: the folder `xdg-user-dir PICTURES` names, else $HOME; empty when
// neither exists.
std::string PicturesFolder();

// The local time as the name's YYYYMMDD-HHMMSS.
std::string ScreenshotStamp(std::time_t when);

// Writes the frame to FOLDER/gryvel-STAMP.png, or -2, -3... when that name is taken. A name is
// only ever created new (O_EXCL): an existing file is never overwritten, and a link in the
// folder, dangling or not, is never followed. True with the path; false with the reason, which
// names the file.
bool SaveScreenshot(const FrameBuffer& frame, const std::string& folder, const std::string& stamp,
                    std::string& path, std::string& why);

// Screenshots written one after another on a thread of their own; each result is one line on
// standard error. The destructor writes what is still queued, so no screenshot asked for is lost.
class ScreenshotWriter {
  public:
    // Frames copied and waiting, besides the one being written: a few taps of F12 are all kept.
    static constexpr int kMaxWaiting = 2;
    // `folder`: where to write; empty means the player's pictures folder, looked up per shot.
    explicit ScreenshotWriter(std::string folder = {});
    ~ScreenshotWriter();
    ScreenshotWriter(const ScreenshotWriter&) = delete;
    ScreenshotWriter& operator=(const ScreenshotWriter&) = delete;

    // Queues a copy of the frame, named for the time now. False, with the reason, when the frame
    // is empty or kMaxWaiting frames are waiting already.
    bool Take(const FrameBuffer& frame, std::string& why);
    // Waits until every queued screenshot is written.
    void Flush();

  private:
    struct Job {
        FrameBuffer frame;
        std::string stamp;
    };
    void Run();

    std::string folder_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Job> waiting_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread thread_;
};
