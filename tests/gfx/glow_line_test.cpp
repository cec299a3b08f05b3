/*
 * Checks DrawGlowLine in pass mode, where one call counts as a single glow line but records three
 * SetColor and DrawLine pairs over the same endpoints. The passes are a halo 8 wide at alpha 0.5
 * in five times the colour, a body 4 wide at alpha 0.7, and a core 2 wide at alpha 1, both of the
 * latter in the plain colour. ExpectPasses checks the order, colours, widths and endpoints of all
 * three.
 */
#include <gtest/gtest.h>

#include "gfx/draw_list.h"
#include "gfx/glow_line.h"

namespace {

struct Pass {
    float r, g, b, a, width;
};

void ExpectPasses(std::uint32_t rgb, const Pass (&expected)[3]) {
    DrawList surface(GlowLines::AsPasses);
    DrawGlowLine(surface, rgb, PointF{10, 20}, PointF{11, 21});
    EXPECT_EQ(surface.Counts().glowLines, 1);
    const auto& ops = surface.Ops();
    // Six operations means exactly three pairs, and ops[2i] and ops[2i+1] are pass i's colour and
    // line.
    ASSERT_EQ(ops.size(), 6u);
    for (int i = 0; i < 3; ++i) {
        const DrawOp& color = ops[2 * i];
        const DrawOp& line = ops[2 * i + 1];
        ASSERT_EQ(color.kind, DrawOp::Kind::SetColor);
        ASSERT_EQ(line.kind, DrawOp::Kind::DrawLine);
        EXPECT_NEAR(color.color.r, expected[i].r, 1e-3) << "pass " << i;
        EXPECT_NEAR(color.color.g, expected[i].g, 1e-3) << "pass " << i;
        EXPECT_NEAR(color.color.b, expected[i].b, 1e-3) << "pass " << i;
        EXPECT_EQ(color.color.a, expected[i].a) << "pass " << i;
        EXPECT_EQ(line.width, expected[i].width) << "pass " << i;
        EXPECT_EQ(line.from.x, 10.0f);
        EXPECT_EQ(line.from.y, 20.0f);
        EXPECT_EQ(line.to.x, 11.0f);
        EXPECT_EQ(line.to.y, 21.0f);
    }
}

TEST(GlowLine, HaloBodyAndCoreForGreen) {
    // The halo is five times the base colour and not clamped.
    ExpectPasses(0x0FFF00, {{0.294f, 5.0f, 0.0f, 0.5f, 8.0f},
                            {0.0588f, 1.0f, 0.0f, 0.7f, 4.0f},
                            {0.0588f, 1.0f, 0.0f, 1.0f, 2.0f}});
}

TEST(GlowLine, BlackStaysBlackAtEachAlpha) {
    ExpectPasses(0x000000, {{0, 0, 0, 0.5f, 8.0f}, {0, 0, 0, 0.7f, 4.0f}, {0, 0, 0, 1.0f, 2.0f}});
}

TEST(GlowLine, ChannelsComeFromTheirBytes) {
    // The middle byte 0x0A gives green 10/255 and the low byte 0xFF gives blue 1, which shows the
    // layout is red, green, blue from the high byte down.
    ExpectPasses(0x000AFF, {{0, 10.0f / 255 * 5, 5.0f, 0.5f, 8.0f},
                            {0, 10.0f / 255, 1.0f, 0.7f, 4.0f},
                            {0, 10.0f / 255, 1.0f, 1.0f, 2.0f}});
}

}  // namespace
