#pragma once
// Numbers as a player types them on a command line or in an address: plain digits, and for a
// decimal one point, nothing else (no sign, exponent, spaces or hex). Anything else is refused
// rather than read in part, so "1.9" is never one step and "1e9" never a volume.

#include <string_view>

// A whole number from 0 up, of at most 12 digits.
bool ParseCount(std::string_view text, long& value);
// A decimal number such as 2 or 1.5, of at most 12 characters.
bool ParseDecimal(std::string_view text, float& value);
