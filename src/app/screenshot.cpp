/*
 * Saves frames as PNG files named for the local time, in a new file each time. Take copies a frame
 * into a bounded queue under the mutex. The thread started by the constructor takes jobs one at a
 * time and writes each with the lock released. When the queue is empty and nothing is being
 * written, it wakes Flush. The destructor sets stopping_ and joins, and Run writes everything
 * still queued before it returns. thread_ is declared last, so every other member is initialised
 * before Run starts.
 */
#include "app/screenshot.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>
#include <vector>

#include "base/debug_trace.h"
#include "gfx/png_image.h"

namespace {

// Names tried for one second's screenshots before giving up.
constexpr int kMaxNamesPerStamp = 9999;

// An empty path is never a folder; stat follows links, so a link to a folder counts as one.
bool IsFolder(const std::string& path) {
    struct stat info {};
    return !path.empty() && stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

std::string PicturesFolder() {
    std::string folder;
    // Only the first line the command prints is read and its errors are discarded: no output
    // leaves the folder empty, and $HOME is tried instead.
    if (FILE* pipe = popen("xdg-user-dir PICTURES 2>/dev/null", "r")) {
        char line[4096];
        if (std::fgets(line, sizeof line, pipe) != nullptr) folder = line;
        pclose(pipe);
    }
    while (!folder.empty() && (folder.back() == '\n' || folder.back() == '/')) folder.pop_back();
    if (IsFolder(folder)) return folder;
    const char* home = std::getenv("HOME");
    return home != nullptr && IsFolder(home) ? home : "";
}

// localtime_r fills a local copy rather than shared static storage, so the writer thread can call
// this while the game runs.
std::string ScreenshotStamp(std::time_t when) {
    std::tm local{};
    localtime_r(&when, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    return stamp;
}

bool SaveScreenshot(const FrameBuffer& frame, const std::string& folder, const std::string& stamp,
                    std::string& path, std::string& why) {
    if (folder.empty()) {
        why = "no pictures folder and no home folder";
        return false;
    }
    int fd = -1;
    // n = 1 tries gryvel-STAMP.png, n = 2 tries gryvel-STAMP-2.png, and so on; only EEXIST moves
    // on to the next name, any other error stops at once.
    for (int n = 1; n <= kMaxNamesPerStamp && fd < 0; ++n) {
        path = folder + "/gryvel-" + stamp + (n == 1 ? "" : "-" + std::to_string(n)) + ".png";
        fd = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd < 0 && errno != EEXIST) {
            why = path + ": " + std::strerror(errno);
            return false;
        }
    }
    // All kMaxNamesPerStamp names existed, so fd is still -1.
    if (fd < 0) {
        why = folder + ": every name for gryvel-" + stamp + " is taken";
        return false;
    }
    // The frame's pixels are opaque with no alpha byte; the file gets a full one.
    std::vector<std::uint32_t> pixels(frame.pixels.begin(), frame.pixels.end());
    // The top byte is forced to 0xFF whatever it held, so every pixel is written fully opaque.
    for (std::uint32_t& pixel : pixels) pixel |= 0xFF000000u;
    std::FILE* file = fdopen(fd, "wb");
    std::string reason;
    // False when fdopen, the encoder or fsync fails; the encoder's own reason is kept, otherwise
    // errno gives it.
    bool written = file != nullptr &&
                   WritePngStream(file, frame.width, frame.height, pixels.data(), &reason) &&
                   fsync(fd) == 0;
    if (reason.empty() && !written) reason = std::strerror(errno);
    // fclose closes fd when fdopen took it, otherwise fd is closed directly. A close failure after
    // a good write becomes the reason; after a failed write the first reason stays.
    if (file != nullptr ? std::fclose(file) != 0 : close(fd) != 0) {
        if (written) reason = std::strerror(errno);
        written = false;
    }
    if (!written) {
        why = path + ": " + reason;
        unlink(path.c_str());  // ours, made above: nothing half written is left behind
    }
    return written;
}

ScreenshotWriter::ScreenshotWriter(std::string folder)
    : folder_(std::move(folder)), thread_([this] { Run(); }) {}

// stopping_ is set under the lock so Run's wait sees it; join returns only once Run has drained
// the queue.
ScreenshotWriter::~ScreenshotWriter() {
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

// A width of 0 marks a frame not yet drawn.
bool ScreenshotWriter::Take(const FrameBuffer& frame, std::string& why) {
    if (frame.width == 0) {
        why = "no frame has been drawn yet";
        return false;
    }
    std::lock_guard<std::mutex> lock(mutex_);
    // Only waiting frames count against the cap, so with kMaxWaiting 2 up to three frames are
    // held. The message adds the one being written: two waiting plus one writing reads "the last
    // 3".
    if (static_cast<int>(waiting_.size()) >= kMaxWaiting) {
        why = "still writing the last " + std::to_string(waiting_.size() + (writing_ ? 1 : 0)) +
              "; try again in a moment";
        return false;
    }
    // The stamp is taken here, at the press, not when the file is written.
    waiting_.push_back(Job{frame, ScreenshotStamp(std::time(nullptr))});
    changed_.notify_all();
    return true;
}

void ScreenshotWriter::Flush() {
    std::unique_lock<std::mutex> lock(mutex_);
    // An empty queue alone is not enough: the frame being written would still be unfinished.
    changed_.wait(lock, [this] { return waiting_.empty() && !writing_; });
}

void ScreenshotWriter::Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        changed_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        // When stopping with jobs left, the loop goes on writing until the queue is empty.
        if (waiting_.empty()) return;  // stopping, with nothing left to write
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        // Set before unlocking, so Flush cannot return between the pop and the save.
        writing_ = true;
        lock.unlock();
        // An empty folder_ is looked up again for every shot.
        const std::string folder = folder_.empty() ? PicturesFolder() : folder_;
        DebugTrace("screenshot writing");
        std::string path, why;
        if (SaveScreenshot(job.frame, folder, job.stamp, path, why)) {
            std::fprintf(stderr, "gryvel: screenshot saved to %s\n", path.c_str());
            DebugTrace("screenshot %s", path.c_str());
        } else {
            std::fprintf(stderr, "gryvel: cannot save a screenshot: %s\n", why.c_str());
        }
        lock.lock();
        writing_ = false;
        // Wakes Flush, which waits for writing_ to clear.
        changed_.notify_all();
    }
}
