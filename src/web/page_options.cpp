/*
 * Splits the query into name=value pairs, unescapes each as a browser would, keeps the first value
 * of each name, then checks the known names one by one, stopping at the first bad value with a
 * message that shows it shortened and escaped. The result is written to the caller's options only
 * after every check has passed, so a failed parse leaves them as they were.
 */
#include "web/page_options.h"

#include <cstdio>
#include <map>

#include "base/number_text.h"
#include "base/terminal_text.h"
#include "web/page_densities.h"

namespace {

// -1 marks a character that is not a hex digit, which Unescape treats as a broken escape.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A query's name or value as the browser's URLSearchParams reads it: "+" a space, "%XX" a
// byte. False for a broken escape.
bool Unescape(std::string_view text, std::string& out) {
    out.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '+') {
            out += ' ';
        } else if (text[i] != '%') {
            out += text[i];
        } else {
            // Both digits must exist and be hex: "%4" at the end or "%zz" fails, while "a%41+b"
            // gives "aA b", the escape %41 being 4 * 16 + 1 = 65.
            const int high = i + 2 < text.size() ? HexValue(text[i + 1]) : -1;
            const int low = high >= 0 ? HexValue(text[i + 2]) : -1;
            if (low < 0) return false;
            out += static_cast<char>(high * 16 + low);
            i += 2;
        }
    }
    return true;
}

// What a message shows of a value: short, its control bytes (a NUL among them) escaped.
std::string Shown(const std::string& value) {
    return "'" + TerminalSafe(value, 40) + "'";
}

bool ParseSteps(const std::string& text, long& steps) {
    return ParseCount(text, steps) && steps >= 1 && steps <= kMaxPageSteps;
}

// "1, 1.5 or 2"
std::string PageDensityList() {
    std::string list;
    const std::size_t count = sizeof kPageDensities / sizeof kPageDensities[0];
    for (std::size_t i = 0; i < count; ++i) {
        char number[16];
        // %g drops trailing zeros, so 1.0 is written as 1.
        std::snprintf(number, sizeof number, "%g", static_cast<double>(kPageDensities[i]));
        list += (i == 0 ? "" : i + 1 == count ? " or " : ", ") + std::string(number);
    }
    return list;
}

bool ParseDensity(const std::string& text, float& density) {
    // Only an exact table value passes, so 1.25 is refused even though it parses.
    return ParseDecimal(text, density) && IsPageDensity(density);
}

// A key script's path, relative to the page and below it, where the page's files live.
bool IsPathBelowPage(const std::string& path) {
    // Absolute paths and the empty segment of a double slash are refused first; control bytes,
    // DEL, backslashes and colons are refused next, so no scheme such as "http:" can appear.
    if (path.empty() || path.front() == '/' || path.find("//") != path.npos) return false;
    for (const char c : path) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F || c == '\\' || c == ':') {
            return false;
        }
    }
    std::size_t start = 0;
    // Each segment between slashes is checked, including the empty one after a trailing slash:
    // "a/b" passes, while "a/", "./a" and "a/../b" are refused.
    while (start <= path.size()) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        const std::string part = path.substr(start, end - start);
        if (part.empty() || part == "." || part == "..") return false;
        start = end + 1;
    }
    return true;
}

}  // namespace

bool ParsePageOptions(std::string_view query, PageOptions& options, std::string& error) {
    if (!query.empty() && query.front() == '?') query.remove_prefix(1);
    // The first of each name counts, as URLSearchParams.get takes it.
    std::map<std::string, std::string> values;
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view pair = query.substr(0, amp);
        query.remove_prefix(amp == std::string_view::npos ? query.size() : amp + 1);
        // Empty pairs, as from "&&" or a trailing "&", are skipped; a pair without "=", such as
        // "play", still sets its name with an empty value.
        if (pair.empty()) continue;
        const std::size_t equals = pair.find('=');
        std::string name, value;
        if (!Unescape(pair.substr(0, equals), name) ||
            (equals != std::string_view::npos && !Unescape(pair.substr(equals + 1), value))) {
            error = "the address has a broken %-escape in '" + TerminalSafe(std::string(pair), 40) +
                    "'";
            return false;
        }
        values.emplace(name, value);
    }
    PageOptions read;
    const auto has = [&values](const char* name) { return values.count(name) != 0; };
    // For example "?frames=300" opens the test mode, while "?play&frames=300" plays, its frames
    // value still checked below.
    read.test = !has("play") && (has("frames") || has("density") || has("rules") || has("keys"));
    read.frames = kLapSteps;
    if (has("frames") && !ParseSteps(values["frames"], read.frames)) {
        error = "frames must be a whole number from 1 to " + std::to_string(kMaxPageSteps) +
                ", not " + Shown(values["frames"]);
        return false;
    }
    if (has("density") && !ParseDensity(values["density"], read.density)) {
        error = "density must be " + PageDensityList() + ", not " + Shown(values["density"]);
        return false;
    }
    if (has("rules") && !RulesNamed(values["rules"], read.rules)) {
        error = "rules must be lockon or shothit, not " + Shown(values["rules"]);
        return false;
    }
    if (has("keys")) {
        read.keys = values["keys"];
        if (!IsPathBelowPage(read.keys)) {
            error =
                "keys must name a file below the page, such as keys.txt, not " + Shown(read.keys);
            return false;
        }
    }
    read.timed = has("time");
    read.probe = has("probe");
    options = read;
    return true;
}
