#pragma once
// Scenes rendered with POV-Ray, the 3D renderer from Debian's povray package: the generator
// writes each scene as text, POV-Ray renders it off screen with fixed settings (no jitter in
// the antialiasing, one thread a render) so that the same scene gives the same pixels on every
// run, and the pixels come back as a Cairo image. POV-Ray's own PNG files carry a time stamp,
// so they are never shipped: the sheets are composed from their pixels and written anew.

#include <cairo.h>

#include <string>
#include <vector>

// One render: the scene's text (it may name other files the job writes beside it), the size
// in pixels, and whether the background stays transparent.
struct SceneJob {
    std::string name;   // for messages and the work files: "fighter", "terrain"
    std::string scene;  // the whole scene in POV-Ray's language
    int width = 0, height = 0;
    bool alpha = true;
    // Extra files the scene reads (a height map, a pattern), written beside it first.
    std::vector<std::pair<std::string, std::string>> files;  // name, bytes
};

// Renders the jobs, two at a time (one per core), in a scratch folder under `workFolder`.
// Returns one ARGB32 Cairo surface per job, in the jobs' order; throws std::runtime_error naming
// the scene and quoting POV-Ray's last words when a render fails.
std::vector<cairo_surface_t*> RenderScenes(const std::vector<SceneJob>& jobs,
                                           const std::string& workFolder);

// The last `lines` lines of a POV-Ray log that say something (the empty ones left out), each
// ending in a newline; a note that the log is empty when none does.
std::string LogTail(const std::string& log, std::size_t lines);

// Halves an ARGB32 surface, each pixel the mean of the four under it: the 1x picture from a
// 2x render.
cairo_surface_t* HalveSurface(cairo_surface_t* surface);
