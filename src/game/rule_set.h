#pragma once
// The two rule sets, chosen once at start-up and never mixed within a run. Lock-on: enemies are
// destroyed by the fighter's homing lasers and the shots are for show. Shot-hit: the shots
// destroy enemies, the options fire curving lasers upwards, the sight ties the fighter to each
// locked enemy with a line, and there are no lock-on lasers.

#include <string_view>

enum class RuleSet { LockOn, ShotHit };

// The rule set's name on the runner's command line and in a recording: "lockon" or "shothit".
constexpr const char* RulesName(RuleSet rules) {
    return rules == RuleSet::ShotHit ? "shothit" : "lockon";
}

// The rule set named `name` ("lockon" or "shothit") into `rules`; false for any other name.
inline bool RulesNamed(std::string_view name, RuleSet& rules) {
    for (const RuleSet each : {RuleSet::LockOn, RuleSet::ShotHit}) {
        if (name == RulesName(each)) {
            rules = each;
            return true;
        }
    }
    return false;
}

// The program that plays the rule set in a window.
constexpr const char* GameProgram(RuleSet rules) {
    return rules == RuleSet::ShotHit ? "gryvel-shothit" : "gryvel";
}
