/*
 * Writes a file through a randomly named sibling "NAME.XXXXXX.part" in the same folder, then
 * renames it over the target in one step. Create makes the part file exclusively and holds an
 * flock on it. That lock lets a later Create tell a live writer's part file from one left by a
 * killed run, and delete only the latter. Commit renames the part file into place, while Abandon
 * and the destructor unlink it. Each PartFile holds at most one part file at a time.
 */
#include "base/part_file.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <random>

#include "base/file_probe.h"

namespace {

constexpr const char kSuffix[] = ".part";
constexpr std::size_t kRandomLength = 6;

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Where the part files go and how their names start: "NAME.", with NAME cut (at a whole UTF-8
// character) so that "NAME.XXXXXX.part" fits the folder's longest name.
struct PartNames {
    std::string folder;
    std::string start;
};

PartNames PartNamesFor(const std::string& path) {
    PartNames names{FolderOf(path), NameOf(path)};
    // The folder's longest file name comes from pathconf, or 255 when it cannot tell.
    long longest = pathconf(names.folder.c_str(), _PC_NAME_MAX);
    if (longest <= 0) longest = 255;
    // Example: with 255, room is 255 - 1 - 6 - 5 = 243 bytes for NAME, which leaves space for the
    // dot, the six letters and ".part".
    const std::size_t room =
        static_cast<std::size_t>(longest) - 1 - kRandomLength - (sizeof kSuffix - 1);
    if (names.start.size() > room) {
        std::size_t cut = room;
        while (cut > 0 && (static_cast<unsigned char>(names.start[cut]) & 0xC0) == 0x80) --cut;
        names.start.resize(cut);
    }
    names.start += '.';
    return names;
}

// Part files of the same name left by runs that were killed: no writer holds their lock.
void RemoveLeftovers(const PartNames& names) {
    DIR* dir = opendir(names.folder.c_str());
    if (dir == nullptr) return;
    const std::size_t length = names.start.size() + kRandomLength + sizeof kSuffix - 1;
    while (const dirent* entry = readdir(dir)) {
        const std::string name = entry->d_name;
        if (name.size() != length || name.compare(0, names.start.size(), names.start) != 0 ||
            name.compare(length - (sizeof kSuffix - 1), std::string::npos, kSuffix) != 0) {
            continue;
        }
        const std::string path = names.folder + "/" + name;
        const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0) continue;
        struct stat info {};
        // Getting the lock means no live writer holds the file; O_NOFOLLOW and the regular-file
        // check keep links and other kinds of entries from being unlinked.
        if (fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && flock(fd, LOCK_EX | LOCK_NB) == 0) {
            unlink(path.c_str());
        }
        close(fd);
    }
    closedir(dir);
}

std::string RandomLetters() {
    static const char kLetters[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
    std::random_device source;
    std::string letters;
    for (std::size_t i = 0; i < kRandomLength; ++i) {
        letters += kLetters[source() % (sizeof kLetters - 1)];
    }
    return letters;
}

}  // namespace

PartFile::~PartFile() {
    Abandon();
}

bool PartFile::Create(const std::string& path, std::string& why) {
    Abandon();
    struct stat info {};
    // A missing path, a regular file or a link passes; anything else that exists, such as a
    // folder, is refused before any part file is made.
    if (lstat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode) && !S_ISLNK(info.st_mode)) {
        why = path + ": is " + FileKind(info.st_mode) + ", not a file";
        return false;
    }
    const PartNames names = PartNamesFor(path);
    RemoveLeftovers(names);
    // O_EXCL makes a name clash fail with EEXIST, which only draws new letters, for up to 100
    // tries; any other error stops at once.
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string candidate = names.folder + "/" + names.start + RandomLetters() + kSuffix;
        // The umask decides the permissions, as for any file the player makes.
        fd_ = open(candidate.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
        if (fd_ >= 0) {
            flock(fd_, LOCK_EX | LOCK_NB);  // ours alone: it was just made
            path_ = path;
            partPath_ = candidate;
            return true;
        }
        if (errno != EEXIST) break;
    }
    why = path + ": " + std::strerror(errno);
    return false;
}

bool PartFile::Commit(std::string& why) {
    if (fd_ < 0) {
        why = path_ + ": nothing written";
        return false;
    }
    // When the rename fails, the part file is removed as well, so nothing is left behind.
    if (rename(partPath_.c_str(), path_.c_str()) != 0) {
        why = path_ + ": " + std::strerror(errno);
        Abandon();
        return false;
    }
    close(fd_);
    fd_ = -1;
    partPath_.clear();
    return true;
}

void PartFile::Abandon() {
    if (fd_ < 0) return;
    unlink(partPath_.c_str());
    close(fd_);
    fd_ = -1;
    partPath_.clear();
}
