#pragma once
// How the generator writes what it makes: each asset under a part name beside its own, renamed
// into place only when whole, so that a build stopped half way (a full disk, a Ctrl-C, a kill)
// never leaves a half-written picture or sound that looks complete. SIGINT, SIGTERM and SIGHUP
// end the generator at once, as they would have, with the file it was writing removed; the
// POV-Ray renders it started end with it.

#include <cairo.h>

#include <string>

// Catches the three signals for the clean end above.
void EndCleanlyOnSignals();

// Writes `surface` as a PNG file at `path`; false with a message on standard error.
bool WriteAssetPng(cairo_surface_t* surface, const std::string& path);
// Writes `bytes` as the file at `path`; false with a message on standard error.
bool WriteAssetBytes(const std::string& path, const std::string& bytes);
