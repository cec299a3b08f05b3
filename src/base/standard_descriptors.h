#pragma once
// A program started with its standard input, output or error closed (`gryvel >&- 2>&-`) would
// hand those numbers to the next files it opens: a pipe, a PNG, a recording would then receive
// what is written to standard output or error. Each closed one is opened on /dev/null first.

// Opens each of descriptors 0, 1 and 2 that is closed on /dev/null. False when standard output
// was closed (a program whose output is its work may say so).
bool KeepStandardDescriptorsOpen();
