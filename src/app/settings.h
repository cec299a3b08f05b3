#pragma once
// What the player chose and the game keeps between runs: fullscreen, volume and mute, in
// $XDG_CONFIG_HOME/gryvel/settings.ini (~/.config/gryvel/settings.ini by default).

#include <cstddef>
#include <string>
#include <string_view>

#include "session/volume.h"

struct Settings {
    bool fullscreen = false;
    int volume = kMaxVolume;  // per cent of full, in steps of kVolumeStep
    bool muted = false;

    Volume Sound() const { return Volume{volume, muted}; }
};
// More than a settings file can ever need: a larger file is not read.
constexpr std::size_t kMaxSettingsBytes = 64 * 1024;

// Reads "key = value" lines under [display] and [sound]; blank lines and lines starting with
// # or ; are skipped, and so is a UTF-8 byte-order mark. False, with the reason, for anything else
// (a garbled file): then `out` is left as it was.
bool ParseSettings(std::string_view text, Settings& out, std::string& why);
std::string FormatSettings(const Settings& settings);

// Where the settings live; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string SettingsPath();
// The settings in the file, or the defaults with `warning` saying why in one line: the file is
// missing, unreadable, not a file (a named pipe, a folder, a device), larger than
// kMaxSettingsBytes, empty or garbled. Never blocks, never a reason not to start.
Settings ReadSettings(const std::string& path, std::string& warning);
// ReadSettings, with the warning on standard error.
Settings LoadSettings(const std::string& path);
// Writes the file whole or not at all: a temporary file of its own, synced, then renamed over
// the file a symbolic link at `path` leads to (the link stays). Makes the folder; refuses to
// replace anything that is not a file.
bool SaveSettings(const std::string& path, const Settings& settings, std::string& why);
