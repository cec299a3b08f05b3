/*
 * Opens files without ever blocking and refuses anything but a non-empty regular file, turning
 * each failure into a short phrase. OpenRegularFile is the core that OpenRegularStream,
 * WhyUnreadable and ReadSmallFile build on; WhyUnusable does the checks on a descriptor that is
 * already open. ReadSmallFile also caps how much it reads, so a file that grows while it is read
 * is still refused.
 */
#include "base/file_probe.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

int OpenRegularFile(const std::string& path, std::string& why, long long* size) {
    // O_NONBLOCK keeps the open itself from waiting on a FIFO that has no writer; O_NOCTTY keeps a
    // terminal device from becoming the controlling terminal.
    const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        why = std::strerror(errno);
        return -1;
    }
    why = WhyUnusable(fd, size);
    // A regular file reads the same either way; the flag goes so that no reader is surprised.
    if (why.empty() && fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK) != 0) {
        why = std::strerror(errno);
    }
    if (!why.empty()) {
        ::close(fd);
        return -1;
    }
    return fd;
}

std::FILE* OpenRegularStream(const std::string& path, std::string& why, long long* size) {
    const int fd = OpenRegularFile(path, why, size);
    if (fd < 0) return nullptr;
    // On success the stream owns the descriptor, and closing the stream closes it.
    std::FILE* stream = fdopen(fd, "rb");
    if (stream == nullptr) {
        why = std::strerror(errno);
        ::close(fd);
    }
    return stream;
}

std::string WhyUnreadable(const std::string& path) {
    std::string why;
    const int fd = OpenRegularFile(path, why);
    if (fd >= 0) ::close(fd);
    return why;
}

const char* FileKind(unsigned mode) {
    if (S_ISREG(mode)) return "a regular file";
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a named pipe";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISLNK(mode)) return "a symbolic link";
    return "something other than a file";
}

std::string WhyUnusable(int fd, long long* size) {
    struct stat info {};
    if (::fstat(fd, &info) != 0) return std::strerror(errno);
    if (!S_ISREG(info.st_mode)) return std::string("is ") + FileKind(info.st_mode) + ", not a file";
    // Empty files are refused here, so a size handed back is always at least 1.
    if (info.st_size == 0) return "is empty";
    if (size != nullptr) *size = info.st_size;
    return "";
}

bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& text,
                   std::string& why) {
    long long size = 0;
    const int fd = OpenRegularFile(path, why, &size);
    if (fd < 0) return false;
    if (static_cast<unsigned long long>(size) > maxBytes) {
        ::close(fd);
        why = "is larger than " + SizeInWords(maxBytes);
        return false;
    }
    // Room for the size it has and a byte more; a file that grows while read gets more room,
    // up to one byte past the limit, to tell that it grew too large.
    const std::size_t limit = maxBytes + 1;
    // Example: with maxBytes 65536 and a 100-byte file the buffer starts at 101 bytes; if a read
    // fills it, it doubles to 202 and keeps doubling, but never past 65537.
    text.assign(std::min(static_cast<std::size_t>(size) + 1, limit), '\0');
    std::size_t got = 0;
    for (;;) {
        if (got == text.size()) {
            // A full buffer at the limit stops the reading; got is then maxBytes + 1, and the
            // check below reports the file as too large.
            if (text.size() == limit) break;
            text.resize(std::min(text.size() * 2, limit));
        }
        const ssize_t n = ::read(fd, &text[got], text.size() - got);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            why = std::strerror(errno);
            break;
        }
        if (n == 0) break;
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    text.resize(got);
    if (why.empty() && got > maxBytes) why = "is larger than " + SizeInWords(maxBytes);
    return why.empty();
}

std::string SizeInWords(std::size_t bytes) {
    // Only exact multiples take the larger unit: 65536 gives "64 kB", 1048576 gives "1 MB", and
    // 1500 gives "1500 bytes".
    if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0) {
        return std::to_string(bytes / (1024 * 1024)) + " MB";
    }
    if (bytes >= 1024 && bytes % 1024 == 0) return std::to_string(bytes / 1024) + " kB";
    return std::to_string(bytes) + " bytes";
}
