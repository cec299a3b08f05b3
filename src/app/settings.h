#pragma once
// What the player chose and the game keeps between runs: fullscreen, volume and mute, in
// $XDG_CONFIG_HOME/gryvel/settings.ini (~/.config/gryvel/settings.ini by default).

#include <string>
#include <string_view>

struct Settings {
    bool fullscreen = false;
    int volume = 100;  // per cent of full, in steps of kVolumeStep
    bool muted = false;
};

constexpr int kVolumeStep = 10;

// Reads "key = value" lines under [display] and [sound]; blank lines and lines starting with
// # or ; are skipped. False, with the reason, for anything else (a garbled file): then `out`
// is left as it was.
bool ParseSettings(std::string_view text, Settings& out, std::string& why);
std::string FormatSettings(const Settings& settings);

// Where the settings live; empty when neither XDG_CONFIG_HOME nor HOME is set.
std::string SettingsPath();
// The settings in the file, or the defaults with one warning line on standard error when the
// file is missing, empty or garbled. Never a reason not to start.
Settings LoadSettings(const std::string& path);
// Writes the file whole or not at all (a temporary file renamed over it), making its folder.
bool SaveSettings(const std::string& path, const Settings& settings, std::string& why);
