#include <gtest/gtest.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "frame/paint_cycle.h"
#include "frame/prepare_texts.h"
#include "game/frame_context.h"
#include "game/input/keyboard.h"
#include "game/stage/reset.h"
#include "game/stage/stage_frame.h"
#include "gfx/counting_surface.h"
#include "gfx/load_images.h"
#include "gfx/software_device.h"
#include "sim/busy_keys.h"
#include "sound/recording_sound_player.h"

namespace {

// Keeps a step's drawing as calls, glow lines included, to lay the same step on several
// devices.
class StepRecorder : public DrawingSurface {
  public:
    using Call = std::function<void(DrawingSurface&)>;
    std::vector<Call> calls;

    void SetColor(const ColorF& c) override {
        calls.push_back([c](DrawingSurface& s) { s.SetColor(c); });
    }
    void DrawBitmap(BitmapId b, const RectF& d, float o, const RectF& src) override {
        calls.push_back([=](DrawingSurface& s) { s.DrawBitmap(b, d, o, src); });
    }
    void DrawLine(PointF f, PointF t, float w) override {
        calls.push_back([=](DrawingSurface& s) { s.DrawLine(f, t, w); });
    }
    void FillEllipse(PointF c, float rx, float ry) override {
        calls.push_back([=](DrawingSurface& s) { s.FillEllipse(c, rx, ry); });
    }
    void SetTextAlignment(TextAlignment a) override {
        calls.push_back([a](DrawingSurface& s) { s.SetTextAlignment(a); });
    }
    void DrawText(std::string_view text, const RectF& layout) override {
        calls.push_back(
            [t = std::string(text), layout](DrawingSurface& s) { s.DrawText(t, layout); });
    }
    void DrawGlowLine(std::uint32_t rgb, PointF f, PointF t) override {
        calls.push_back([=](DrawingSurface& s) { s.DrawGlowLine(rgb, f, t); });
    }
};

struct StepRange {
    long first, last;
};

// Runs the lap with a player firing throughout; at every step inside the ranges, draws it on a
// device per band count and expects every frame to equal the one-band frame.
void ExpectBandsMatchOneBand(float density, const std::vector<StepRange>& ranges) {
    ASSERT_EQ(chdir(GRYVEL_ASSET_DIR), 0);  // the game reads images/ from where it runs
    GameImages images;
    ASSERT_TRUE(LoadImages(images, [](const std::string& why) { ADD_FAILURE() << why; }));
    TextFormat text;
    ASSERT_TRUE(text.Create());
    PrepareEndingTexts(text, density);
    std::vector<std::unique_ptr<SoftwareDevice>> devices;
    for (int bands : {1, 2, 3}) {
        devices.push_back(std::make_unique<SoftwareDevice>(images, text));
        devices.back()->SetDensity(density);
        devices.back()->SetBands(bands);
    }
    ZeroAllTables();
    ClearKeyLatches();
    ResetWorld();
    RecordingSoundPlayer sounds;
    CountingSurface discard;
    std::mutex lock;
    long compared = 0;
    KeyEdges keys;
    for (long step = 0; step <= ranges.back().last; ++step) {
        ApplyBusyKeys(step, keys);
        const StepInput input = keys.Take();
        sounds.Clear();
        bool wanted = false;
        for (const StepRange& range : ranges) wanted |= step >= range.first && step <= range.last;
        if (!wanted) {
            FrameContext frame{discard, sounds, RuleSet::LockOn, input};
            GameFrame(frame);
            continue;
        }
        StepRecorder recorder;
        FrameContext frame{recorder, sounds, RuleSet::LockOn, input};
        GameFrame(frame);
        for (auto& device : devices) {
            ASSERT_TRUE(OnPaint(
                *device, lock,
                [&](DrawingSurface& surface) {
                    for (const StepRecorder::Call& call : recorder.calls) call(surface);
                },
                [] {}));
        }
        for (std::size_t d = 1; d < devices.size(); ++d) {
            ASSERT_EQ(devices[d]->Frame().pixels, devices[0]->Frame().pixels)
                << "step " << step << ", density " << density << ", " << devices[d]->Bands()
                << " bands";
        }
        ++compared;
    }
    std::printf("density %.2g: %ld steps, each the same in 1, 2 and 3 bands\n", density, compared);
}

#ifdef GRYVEL_SANITIZED
// The sanitizers run many times slower: the opening and the busiest steps only.
constexpr long kLastStep = 1150;
const std::vector<StepRange> kHighDensitySteps{{0, kLastStep}};
#else
constexpr long kLastStep = 14299;
const std::vector<StepRange> kHighDensitySteps{{0, 1300}, {kLastStep - 700, kLastStep}};
#endif

TEST(BandedFrames, DensityOneLapMatchesOneBandAtEveryStep) {
    ExpectBandsMatchOneBand(1.0f, {{0, kLastStep}});
}

// At the higher densities: the opening cover, the first waves up to and past the heaviest step
// (about 2,200 glow lines), and the ending texts and closing cover.
TEST(BandedFrames, HighDensitiesMatchOneBandThroughTheBusiestAndLastSteps) {
    for (const float density : {2.0f, 1.5f}) {
        ExpectBandsMatchOneBand(density, kHighDensitySteps);
    }
}

}  // namespace
