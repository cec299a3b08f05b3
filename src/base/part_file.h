#pragma once
// A file written under a name of its own beside its final name, which it takes only when
// complete: a failed or interrupted write never leaves a half-written file under the name, and
// never writes through a link or into another file standing there. The part file is
// `NAME.XXXXXX.part` (the name shortened when that would be too long for the folder), created
// exclusively with the umask's permissions, and locked while its writer runs, so that a later
// writer of the same name can tell the leftovers of a killed run from a run still going.

#include <string>

class PartFile {
  public:
    PartFile() = default;
    ~PartFile();  // abandons an unfinished part file
    PartFile(const PartFile&) = delete;
    PartFile& operator=(const PartFile&) = delete;

    // Creates the part file for `path`, first removing the part files of earlier runs of the
    // same name that no running writer holds. Refuses a name that stands for a folder or a
    // device. False with the reason.
    bool Create(const std::string& path, std::string& why);
    // The part file's path and descriptor, while it is being written.
    const std::string& PartPath() const { return partPath_; }
    int Descriptor() const { return fd_; }
    // Gives the part file its name (replacing a file or a link standing there, never writing
    // through it). False with the reason; the part file is then removed.
    bool Commit(std::string& why);
    // Removes the part file.
    void Abandon();

  private:
    std::string path_, partPath_;
    int fd_ = -1;
};
