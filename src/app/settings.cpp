#include "app/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>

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

}  // namespace

bool ParseSettings(std::string_view text, Settings& out, std::string& why) {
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
            const std::string number(value);
            char* rest = nullptr;
            const long volume = std::strtol(number.c_str(), &rest, 10);
            if (number.empty() || *rest != '\0' || volume < 0 || volume > 100) {
                return fail("volume is a whole number from 0 to 100");
            }
            read.volume = static_cast<int>(volume);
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

Settings LoadSettings(const std::string& path) {
    Settings settings;
    if (path.empty()) return settings;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "gryvel: no settings in %s yet; using the defaults\n", path.c_str());
        return settings;
    }
    std::ostringstream text;
    text << file.rdbuf();
    std::string why;
    if (text.str().empty()) {
        why = "the file is empty";
    } else if (ParseSettings(text.str(), settings, why)) {
        return settings;
    }
    std::fprintf(stderr, "gryvel: ignoring the settings in %s (%s); using the defaults\n",
                 path.c_str(), why.c_str());
    return Settings{};
}

bool SaveSettings(const std::string& path, const Settings& settings, std::string& why) {
    if (path.empty()) {
        why = "neither XDG_CONFIG_HOME nor HOME is set";
        return false;
    }
    const std::string folder = path.substr(0, path.rfind('/'));
    if (!MakeFolders(folder)) {
        why = folder + ": " + std::strerror(errno);
        return false;
    }
    const std::string temporary = path + ".new";
    const std::string text = FormatSettings(settings);
    const int fd = open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        why = temporary + ": " + std::strerror(errno);
        return false;
    }
    const bool written =
        write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size()) && fsync(fd) == 0;
    const int writeError = errno;
    if (close(fd) != 0 || !written) {
        why = temporary + ": " + std::strerror(written ? errno : writeError);
        unlink(temporary.c_str());
        return false;
    }
    if (rename(temporary.c_str(), path.c_str()) != 0) {
        why = path + ": " + std::strerror(errno);
        unlink(temporary.c_str());
        return false;
    }
    return true;
}
