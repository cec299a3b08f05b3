#include "base/standard_descriptors.h"

#include <fcntl.h>
#include <unistd.h>

bool KeepStandardDescriptorsOpen() {
    bool outputOpen = true;
    for (int fd = 0; fd <= 2; ++fd) {
        if (fcntl(fd, F_GETFD) != -1) continue;
        if (fd == 1) outputOpen = false;
        // The lowest free number is this one, as the ones below it are open by now.
        const int opened = open("/dev/null", fd == 0 ? O_RDONLY : O_WRONLY);
        if (opened != fd && opened >= 0) close(opened);
    }
    return outputOpen;
}
