/*
 * Renders POV-Ray scenes into cairo images and downsamples them. RenderScenes first writes every
 * scene and its extra files into a scenes folder. It then keeps up to kParallelRenders povray
 * child processes running and reaps them with waitpid, keeping the first failure and using LogTail
 * to quote that job's log. Once every child has finished, it loads each PNG and checks its size.
 * HalveSurface averages 2×2 pixel blocks, for example to shrink a large render.
 */
#include "assetgen/povray.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

#include "base/file_probe.h"

namespace {

// Each render runs with one thread (+WT1), so this count sets the total CPU use.
constexpr int kParallelRenders = 2;
constexpr std::size_t kMaxLogBytes = 16u * 1024 * 1024;

// Ties a child pid to its job index, so the exit status that waitpid returns can be matched to a
// job name.
struct Running {
    pid_t pid;
    std::size_t job;
};

std::string ReadAll(const std::string& path) {
    std::string text, why;
    // The reason string is dropped, because the log text is only used inside an error message.
    ReadSmallFile(path, kMaxLogBytes, text, why);
    return text;
}

void WriteAll(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out << bytes;
    if (!out) throw std::runtime_error("cannot write " + path);
}

}  // namespace

std::string LogTail(const std::string& text, std::size_t lines) {
    std::vector<std::string> kept;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
        kept.push_back(line);
        // Removing the oldest line keeps at most `lines` entries while reading.
        if (kept.size() > lines) kept.erase(kept.begin());
    }
    std::string tail;
    for (const std::string& line : kept) tail += line + "\n";
    return tail.empty() ? "(its log is empty)\n" : tail;
}

namespace {

// Starts POV-Ray on the job's scene, already written in `folder` (it reads and writes only in its
// current folder, as its I/O restrictions ask), its output going to a log there.
pid_t Start(const SceneJob& job, const std::string& folder) {
    std::vector<std::string> args = {
        "povray",
        "+I" + job.name + ".pov",
        "+O" + job.name + ".png",
        "+W" + std::to_string(job.width),
        "+H" + std::to_string(job.height),
        job.alpha ? "+UA" : "-UA",
        "+FN8",  // 8-bit PNG
        "+A0.1",
        "+AM2",
        "+R2",   // adaptive antialiasing,
        "-J",    // without jitter: the same samples every run
        "+WT1",  // one thread: renders run side by side instead
        "-D",
        "-P",  // no display, no pause
        "File_Gamma=sRGB",
    };
    // argv points into the strings in args, so args must outlive the execvp call.
    std::vector<char*> argv;
    for (std::string& arg : args) argv.push_back(arg.data());
    argv.push_back(nullptr);
    const std::string log = folder + "/" + job.name + ".log";
    // Taken before the fork, so the child can tell that the parent died before prctl took effect.
    const pid_t parent = getpid();
    const pid_t pid = fork();
    if (pid < 0)
        throw std::runtime_error(job.name + ": cannot start POV-Ray: " + std::strerror(errno));
    if (pid == 0) {
        // The render ends with the generator, however that ends (a signal, a kill).
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        // Status 126 marks a setup failure, kept apart from 127, which means povray could not be
        // executed.
        if (getppid() != parent) _exit(126);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || chdir(folder.c_str()) != 0) _exit(126);
        dup2(out, 1);
        dup2(out, 2);
        execvp("povray", argv.data());
        _exit(127);  // no povray: the log says nothing, the status says why
    }
    return pid;
}

}  // namespace

std::vector<cairo_surface_t*> RenderScenes(const std::vector<SceneJob>& jobs,
                                           const std::string& workFolder) {
    // mkdir results go unchecked, so an existing folder is accepted; any other problem surfaces
    // when WriteAll throws.
    const std::string folder = workFolder + "/scenes";
    mkdir(workFolder.c_str(), 0755);
    mkdir(folder.c_str(), 0755);
    // Every file first, so that no render reads a file while another job writes it.
    for (const SceneJob& job : jobs) {
        WriteAll(folder + "/" + job.name + ".pov", job.scene);
        for (const auto& [name, bytes] : job.files) WriteAll(folder + "/" + name, bytes);
    }
    std::vector<Running> running;
    std::size_t next = 0;
    std::string failure;
    // After a failure no new jobs start, but the loop keeps waiting until every running child has
    // been reaped.
    while ((next < jobs.size() && failure.empty()) || !running.empty()) {
        while (failure.empty() && next < jobs.size() &&
               static_cast<int>(running.size()) < kParallelRenders) {
            running.push_back({Start(jobs[next], folder), next});
            ++next;
        }
        int status = 0;
        // waitpid(-1) reaps any child. A pid that is not in running matches nothing below and is
        // ignored.
        const pid_t done = waitpid(-1, &status, 0);
        if (done < 0) {
            if (errno == EINTR) continue;
            throw std::runtime_error(std::string("waiting for POV-Ray: ") + std::strerror(errno));
        }
        for (auto it = running.begin(); it != running.end(); ++it) {
            if (it->pid != done) continue;
            const SceneJob& job = jobs[it->job];
            // Only the first failure is recorded; later failures are reaped silently.
            if ((!WIFEXITED(status) || WEXITSTATUS(status) != 0) && failure.empty()) {
                failure = WIFEXITED(status) && WEXITSTATUS(status) == 127
                              ? "cannot run povray (Debian's package povray installs it)"
                              : job.name + ": POV-Ray failed:\n" +
                                    LogTail(ReadAll(folder + "/" + job.name + ".log"), 8);
            }
            running.erase(it);
            break;
        }
    }
    if (!failure.empty()) throw std::runtime_error(failure);
    std::vector<cairo_surface_t*> images;
    for (const SceneJob& job : jobs) {
        const std::string path = folder + "/" + job.name + ".png";
        // An unreadable file becomes a 0×0 surface, so the size check below reports it like any
        // wrong picture.
        cairo_surface_t* image = WhyUnreadable(path).empty()
                                     ? cairo_image_surface_create_from_png(path.c_str())
                                     : cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 0, 0);
        if (cairo_surface_status(image) != CAIRO_STATUS_SUCCESS ||
            cairo_image_surface_get_width(image) != job.width ||
            cairo_image_surface_get_height(image) != job.height) {
            cairo_surface_destroy(image);
            // On a throw, every surface already loaded is destroyed. On success, the caller owns
            // all the returned surfaces.
            for (cairo_surface_t* made : images) cairo_surface_destroy(made);
            throw std::runtime_error(job.name + ": POV-Ray wrote no " + std::to_string(job.width) +
                                     " x " + std::to_string(job.height) + " picture");
        }
        images.push_back(image);
    }
    return images;
}

// Integer halving drops an odd last row or column; a 5×3 surface becomes 2×1.
cairo_surface_t* HalveSurface(cairo_surface_t* surface) {
    // Pending drawing must be flushed before the raw data is read.
    cairo_surface_flush(surface);
    const int width = cairo_image_surface_get_width(surface) / 2;
    const int height = cairo_image_surface_get_height(surface) / 2;
    cairo_surface_t* half = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height);
    const unsigned char* in = cairo_image_surface_get_data(surface);
    unsigned char* out = cairo_image_surface_get_data(half);
    const int inStride = cairo_image_surface_get_stride(surface);
    const int outStride = cairo_image_surface_get_stride(half);
    for (int y = 0; y < height; ++y) {
        const auto* a = reinterpret_cast<const std::uint32_t*>(in + 2 * y * inStride);
        const auto* b = reinterpret_cast<const std::uint32_t*>(in + (2 * y + 1) * inStride);
        auto* row = reinterpret_cast<std::uint32_t*>(out + y * outStride);
        for (int x = 0; x < width; ++x) {
            std::uint32_t pixel = 0;
            // Each of the four 8-bit channels is averaged on its own. Adding 2 rounds to the
            // nearest value: a sum of 10 gives 3, and 9 gives 2.
            for (int shift = 0; shift < 32; shift += 8) {
                const std::uint32_t sum =
                    ((a[2 * x] >> shift) & 0xFF) + ((a[2 * x + 1] >> shift) & 0xFF) +
                    ((b[2 * x] >> shift) & 0xFF) + ((b[2 * x + 1] >> shift) & 0xFF);
                pixel |= ((sum + 2) / 4) << shift;
            }
            row[x] = pixel;
        }
    }
    // Tells cairo that the pixel data was written directly.
    cairo_surface_mark_dirty(half);
    return half;
}
