#pragma once
// Text from a file, made safe to print on a terminal: a key or a line quoted in a message must
// not be able to move the cursor, set the window's title or clear the screen.

#include <cstddef>
#include <string>
#include <string_view>

// `text` with control characters (C0, DEL and C1) and bytes that are not UTF-8 written as \xNN;
// printable ASCII and other UTF-8 (a Japanese file name, say) stay as they are. At most
// `maxBytes` of `text` are quoted; a longer text ends in "... (N bytes)".
std::string TerminalSafe(std::string_view text, std::size_t maxBytes = std::string_view::npos);
