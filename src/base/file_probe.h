#pragma once
// Opening the files the game and its tools read, safely: never waiting on a named pipe or a
// device, only ever a regular file, and why not in words for the player's terminal.

#include <cstddef>
#include <cstdio>
#include <string>

// Opens `path` for reading without waiting (a named pipe with no writer would hold the open for
// ever) and checks that it is a regular file that is not empty. Returns the descriptor, which
// then reads as usual (blocking), or -1 with the reason in `why`: the system's words ("No such
// file or directory", "Permission denied"), "is a named pipe, not a file" (or a directory, a
// device...) or "is empty". `size` (if given) gets the file's size.
int OpenRegularFile(const std::string& path, std::string& why, long long* size = nullptr);

// The same, as a stdio stream to read in binary; nullptr with the reason in `why`.
std::FILE* OpenRegularStream(const std::string& path, std::string& why, long long* size = nullptr);

// Empty when `path` is a regular file that can be opened for reading and is not empty;
// otherwise the reason, as OpenRegularFile gives it.
std::string WhyUnreadable(const std::string& path);

// What a file's mode says it is, in words: "a directory", "a named pipe", "a character device"...
const char* FileKind(unsigned mode);

// The same reasons for a file already open as `fd`; on success `size` (if given) gets its size.
std::string WhyUnusable(int fd, long long* size = nullptr);

// Reads a whole regular file of at most `maxBytes` into `text`, opened as OpenRegularFile does,
// however large it claims to be or grows while read. False with the reason otherwise ("is larger
// than 64 kB").
bool ReadSmallFile(const std::string& path, std::size_t maxBytes, std::string& text,
                   std::string& why);

// "64 kB", "32 MB": a size limit in words.
std::string SizeInWords(std::size_t bytes);
