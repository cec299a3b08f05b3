/*
 * Checks every character before converting, so strtol and strtof only ever see digits and at most
 * one point, and no number is ever read in part.
 */
#include "base/number_text.h"

#include <cstdlib>
#include <string>

bool ParseCount(std::string_view text, long& value) {
    if (text.empty() || text.size() > 12) return false;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
    }
    value = std::strtol(std::string(text).c_str(), nullptr, 10);
    return true;
}

bool ParseDecimal(std::string_view text, float& value) {
    if (text.empty() || text.size() > 12) return false;
    int points = 0;
    for (const char c : text) {
        if (c == '.') {
            ++points;
        } else if (c < '0' || c > '9') {
            return false;
        }
    }
    // A lone point is refused, but ".5" and "5." pass these checks and read as 0.5 and 5.
    if (points > 1 || text == ".") return false;
    const std::string number(text);
    char* end = nullptr;
    value = std::strtof(number.c_str(), &end);
    return end == number.c_str() + number.size();
}
