#include "assetgen/asset_files.h"

#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "base/part_file.h"
#include "base/stop_request.h"

namespace {

// The part file being written, for the signal handler to remove: a fixed buffer, valid while
// `partNamed` says so.
char partPath[4096];
std::atomic<bool> partNamed{false};

void RemovePartAndEnd(int signal) {
    if (partNamed.load()) unlink(partPath);
    // Ended as the signal would have ended it; the renders go with it (each asked for that).
    ::signal(signal, SIG_DFL);
    raise(signal);
}

// Names the part file for the handler while it is written.
class PartInProgress {
  public:
    explicit PartInProgress(const std::string& path) {
        if (path.size() >= sizeof partPath) return;
        std::memcpy(partPath, path.c_str(), path.size() + 1);
        partNamed.store(true);
    }
    ~PartInProgress() { partNamed.store(false); }
};

bool Report(const std::string& why) {
    std::fprintf(stderr, "gryvel-assets: cannot write %s\n", why.c_str());
    return false;
}

bool WriteFully(int fd, const unsigned char* data, std::size_t length) {
    while (length > 0) {
        const ssize_t n = write(fd, data, length);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        data += n;
        length -= static_cast<std::size_t>(n);
    }
    return true;
}

// Cairo's PNG writer, writing to the part file.
cairo_status_t WriteToDescriptor(void* fd, const unsigned char* data, unsigned int length) {
    return WriteFully(*static_cast<int*>(fd), data, length) ? CAIRO_STATUS_SUCCESS
                                                            : CAIRO_STATUS_WRITE_ERROR;
}

template <typename Write>
bool WriteAsset(const std::string& path, Write write) {
    PartFile part;
    std::string why;
    if (!part.Create(path, why)) return Report(why);
    const PartInProgress named(part.PartPath());
    if (!write(part.Descriptor(), why)) return Report(path + ": " + why);
    if (fsync(part.Descriptor()) != 0) return Report(path + ": " + std::strerror(errno));
    return part.Commit(why) || Report(why);
}

}  // namespace

void EndCleanlyOnSignals() {
    CatchStopSignals(RemovePartAndEnd);
}

bool WriteAssetPng(cairo_surface_t* surface, const std::string& path) {
    cairo_surface_flush(surface);
    return WriteAsset(path, [surface](int fd, std::string& why) {
        const cairo_status_t status =
            cairo_surface_write_to_png_stream(surface, WriteToDescriptor, &fd);
        if (status != CAIRO_STATUS_SUCCESS) why = cairo_status_to_string(status);
        return status == CAIRO_STATUS_SUCCESS;
    });
}

bool WriteAssetBytes(const std::string& path, const std::string& bytes) {
    return WriteAsset(path, [&bytes](int fd, std::string& why) {
        const bool written =
            WriteFully(fd, reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size());
        if (!written) why = std::strerror(errno);
        return written;
    });
}
