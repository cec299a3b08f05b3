#include "app/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>

#include "base/file_probe.h"
#include "base/terminal_text.h"

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) {
        text.remove_suffix(1);
    }
    return text;
}

bool ParseBool(std::string_view value, bool& out) {
    if (value == "true") return out = true, true;
    if (value == "false") return out = false, true;
    return false;
}

// Makes the folder and its parents, as mkdir -p does.
bool MakeFolders(const std::string& path) {
    for (std::size_t slash = path.find('/', 1); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string part = path.substr(0, slash);
        if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
    }
    return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

std::string FolderOf(const std::string& path) {
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos) return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// The file a path finally names, through any symbolic links (a dotfile manager's link to its
// own copy, say): that file is the one to replace, so the link stays a link.
std::string FollowLinks(std::string path) {
    for (int hop = 0; hop < 16; ++hop) {
        char target[4096];
        const ssize_t length = readlink(path.c_str(), target, sizeof target - 1);
        if (length < 0) return path;  // not a link (or gone): the path itself
        target[length] = '\0';
        path = target[0] == '/' ? std::string(target) : FolderOf(path) + "/" + target;
    }
    return path;
}

std::string Reason(const std::string& path) {
    return path + ": " + std::strerror(errno);
}

}  // namespace

bool ParseSettings(std::string_view text, Settings& out, std::string& why) {
    // A byte-order mark, as some editors write at the start of a UTF-8 file.
    if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);
    Settings read;
    std::string section;
    int lineNumber = 0;
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        const std::string_view line = Trim(text.substr(0, end));
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        ++lineNumber;
        if (line.empty() || line.front() == '#' || line.front() == ';') continue;
        const auto fail = [&](const std::string& what) {
            why = "line " + std::to_string(lineNumber) + ": " + what;
            return false;
        };
        if (line.front() == '[') {
            if (line.back() != ']') return fail("a section without its closing ]");
            section = std::string(line.substr(1, line.size() - 2));
            continue;
        }
        const std::size_t equals = line.find('=');
        if (equals == std::string_view::npos) return fail("not a key = value line");
        const std::string key = section + "." + std::string(Trim(line.substr(0, equals)));
        const std::string_view value = Trim(line.substr(equals + 1));
        if (key == "display.fullscreen") {
            if (!ParseBool(value, read.fullscreen)) return fail("fullscreen is true or false");
        } else if (key == "sound.muted") {
            if (!ParseBool(value, read.muted)) return fail("muted is true or false");
        } else if (key == "sound.volume") {
            if (!ParseVolumeLevel(value, read.volume)) {
                return fail("volume is a whole number from 0 to 100");
            }
        } else {
            return fail("unknown setting " + key);
        }
    }
    out = read;
    return true;
}

std::string FormatSettings(const Settings& settings) {
    std::ostringstream text;
    text << "# gryvel's settings, written by the game when they change.\n"
         << "[display]\nfullscreen = " << (settings.fullscreen ? "true" : "false") << "\n"
         << "[sound]\nvolume = " << settings.volume << "\n"
         << "muted = " << (settings.muted ? "true" : "false") << "\n";
    return text.str();
}

std::string SettingsPath() {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    if (config != nullptr && config[0] == '/') return std::string(config) + "/gryvel/settings.ini";
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] != '\0')
        return std::string(home) + "/.config/gryvel/settings.ini";
    return {};
}

Settings ReadSettings(const std::string& path, std::string& warning) {
    warning.clear();
    Settings settings;
    if (path.empty()) return settings;
    // Without blocking, and no more than a settings file can need, whatever it claims to be.
    std::string text, why;
    if (!ReadSmallFile(path, kMaxSettingsBytes, text, why)) {
        if (why == std::strerror(ENOENT)) {
            warning = "no settings in " + TerminalSafe(path) + " yet; using the defaults";
            return settings;
        }
        why = "it " + why;
    } else if (ParseSettings(text, settings, why)) {
        return settings;
    }
    // The file's own bytes (a key, a section) are quoted safe for the terminal.
    warning =
        TerminalSafe("ignoring the settings in " + path + " (" + why + "); using the defaults");
    return Settings{};
}

Settings LoadSettings(const std::string& path) {
    std::string warning;
    const Settings settings = ReadSettings(path, warning);
    if (!warning.empty()) std::fprintf(stderr, "gryvel: %s\n", warning.c_str());
    return settings;
}

bool SaveSettings(const std::string& path, const Settings& settings, std::string& why) {
    if (path.empty()) {
        why = "neither XDG_CONFIG_HOME nor HOME is set";
        return false;
    }
    const std::string target = FollowLinks(path);
    const std::string folder = FolderOf(target);
    if (!MakeFolders(folder)) {
        why = Reason(folder);
        return false;
    }
    // Only a file is replaced; anything else in its place is the player's and stays.
    mode_t mode = 0644;
    struct stat info {};
    if (stat(target.c_str(), &info) == 0) {
        if (!S_ISREG(info.st_mode)) {
            why = target + ": is " + FileKind(info.st_mode) + ", not a file; not replacing it";
            return false;
        }
        mode = info.st_mode & 07777;
    }
    // A temporary file of this write's own, so that two games saving at once never write into
    // each other's file; a reader sees the old file or the new one, whole.
    std::string temporary = target + ".XXXXXX";
    const int fd = mkstemp(&temporary[0]);
    if (fd < 0) {
        why = Reason(temporary);
        return false;
    }
    const std::string text = FormatSettings(settings);
    const bool written = fchmod(fd, mode) == 0 &&
                         write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) &&
                         fsync(fd) == 0;
    const int writeError = errno;
    if (close(fd) != 0 || !written) {
        if (!written) errno = writeError;
        why = Reason(temporary);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), target.c_str()) != 0) {
        why = Reason(target);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
