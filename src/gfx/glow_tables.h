#pragma once
// For the software surface's own files: the passes of a round-capped line, and the glow
// line's blend tables each surface keeps (built in surface_lines.cpp as lines are drawn).

#include <cstdint>
#include <vector>

#include "gfx/surface_pixels.h"

// One pass of a round-capped line: what it reaches and how it blends.
struct LinePass {
    float reach;  // half the width plus half a pixel of antialiased edge
    SolidBlend solid;
    float alpha;
};

// The three passes of a glow line folded into one premultiplied source per distance: source-over
// is associative, so (core over (body over (halo over D))) is one blend of their composite.
// Indexed by the squared distance in 64ths of a pixel, each entry taken at its lower edge: no
// square root per pixel, and pixels at whole or half distances come out exact.
struct GlowTable {
    static constexpr int kSteps = 64;
    struct Entry {
        std::uint32_t redBlue;  // premultiplied source, 8.8 fixed point per channel
        std::uint32_t green;
        std::uint32_t keep;  // what stays of the destination, out of 256
    };
    LinePass passes[3];
    float reachSquared;
    std::vector<Entry> entries;  // every squared distance below the reach, and a few more

    void Build(const LinePass (&from)[3]);
    bool Matches(const LinePass (&other)[3]) const;
};

// The game uses a dozen glow colours; their tables are built once and kept.
struct GlowTables {
    GlowTable tables[16];
    int used = 0, next = 0;

    const GlowTable& For(const LinePass (&passes)[3]);
};
