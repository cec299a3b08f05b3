/*
 * Turns the program's arguments into a CommandLine and builds the --help text for a rule set.
 * ParseCommandLine reads the arguments once, left to right, so a later --fullscreen or --windowed
 * overrides an earlier one and a repeated --record or --replay keeps the last file; any argument
 * it does not know is passed over. HelpText puts the program's name and a description chosen by
 * the rules in front of the shared option and key lines.
 */
#include "app/command_line.h"

#include <cstring>

CommandLine ParseCommandLine(int argc, const char* const* argv) {
    CommandLine options;
    for (int i = 1; i < argc; ++i) {
        const char* arg = argv[i];
        if (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0) {
            options.help = true;
        } else if (std::strcmp(arg, "--version") == 0) {
            options.version = true;
        } else if (std::strcmp(arg, "--fullscreen") == 0) {
            options.fullscreen = 1;
        } else if (std::strcmp(arg, "--windowed") == 0) {
            options.fullscreen = 0;
        } else if (std::strcmp(arg, "--record") == 0 || std::strcmp(arg, "--replay") == 0) {
            // One branch serves both options; record picks which path field the file goes to.
            const bool record = std::strcmp(arg, "--record") == 0;
            std::string& path = record ? options.recordPath : options.replayPath;
            // A missing or empty file name sets the error instead of taking the next argument; the
            // loop goes on, so a later good use still sets the path while the error stays. For
            // example, --record as the last argument gives "--record needs a file".
            if (i + 1 >= argc || argv[i + 1][0] == '\0') {
                options.error = std::string(arg) + " needs a file";
            } else {
                // The pre-increment takes the file and moves past it, so the file is never read as
                // an option.
                path = argv[++i];
            }
        }
    }
    return options;
}

std::string HelpText(RuleSet rules) {
    const std::string program = GameProgram(rules);
    // Only this description differs between the rule sets; the usage line, options and keys are
    // shared.
    const std::string what =
        rules == RuleSet::ShotHit
            ? "A vertical-scrolling shoot-'em-up, under the shot-hit rules: fly the fighter and\n"
              "its four escorts; your shots destroy the enemies they touch, and the escorts fire\n"
              "curving lasers up the field (gryvel plays the lock-on rules).\n"
            : "A vertical-scrolling shoot-'em-up: fly the fighter and its four escorts, lock on\n"
              "and let the homing lasers fly (gryvel-shothit plays the shot-hit rules).\n";
    return "Usage: " + program + " [--fullscreen | --windowed] [--record FILE | --replay FILE]\n" +
           what +
           "\n"
           "Options:\n"
           "  --fullscreen   play this run in fullscreen (the saved choice stays as it is)\n"
           "  --windowed     play this run in the 600 x 720 window (the saved choice stays)\n"
           "  --record FILE  write this run's keys, step by step, as a key script\n"
           "  --replay FILE  play a key script (from --record or by hand) instead of the\n"
           "                 keys; Escape still pauses, and the keys come back at its end\n"
           "  --help         print this help and exit\n"
           "  --version      print the version and exit\n"
           "Any other argument is ignored.\n"
           "\n"
           "Keys: arrows move, Space fires; P, Pause or Escape pause (Q quits while paused);\n"
           "F1 shows every key; F11 or Alt+Enter toggle fullscreen; M mutes; - and + change\n"
           "the volume; F12 saves a screenshot to your pictures folder. A game pad moves with\n"
           "the d-pad or left stick, fires with A or B and pauses with Start.\n"
           "\n"
           "F11, the volume and mute are kept in $XDG_CONFIG_HOME/gryvel/settings.ini\n"
           "(~/.config/gryvel/settings.ini by default).\n";
}
