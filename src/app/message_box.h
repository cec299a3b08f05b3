#pragma once
// Start-up failure messages: a box with no owner window, or standard error without a display.

#include <string>

// Shows the text in a box captioned "D2Dデモ" with one OK button and waits for it; without a
// display the text goes to standard error. SIGINT, SIGTERM or SIGHUP close the box and return.
void ShowStartupMessage(const std::string& text);
