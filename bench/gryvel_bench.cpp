// gryvel-bench: how fast the game runs on one core. Run from the folder holding images/:
//   cd build && ./gryvel-bench [logic] [frames] [lines]   (no names: all of them)
// 1. game logic alone over two laps with a key script that fires throughout;
// 2. the full frame through the software surface over a lap;
// 3. one glow line (a pellet dot and a 40-pixel line): our surface beside a Cairo reference;
// 4. peak resident memory after the lap;
// 5. (densities) 2,200 steps of a darting player at densities 1, 1.5, 2 and 3 on one core:
//    each density's median and heaviest step and its resident memory, side by side.

#include <cairo.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "base/field_size.h"
#include "frame/frame_presenter.h"
#include "frame/prepare_texts.h"
#include "frame/step_loop.h"
#include "game/lap.h"
#include "gfx/band_pool.h"
#include "gfx/draw_list.h"
#include "gfx/glow_line.h"
#include "gfx/load_images.h"
#include "gfx/sheet_store.h"
#include "gfx/software_device.h"
#include "gfx/text_format.h"
#include "sim/busy_player.h"
#include "sim/step_reports.h"

namespace {

using Clock = std::chrono::steady_clock;

double MicrosSince(Clock::time_point start) {
    return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

struct FrameTime {
    double micros;
    int glowLines;
};

// Each step's time (the game's step and its render, as the loop measures it) and glow lines.
class FrameTimes : public StepObserver {
  public:
    bool AfterStep(const StepReport& report) override {
        times.push_back(FrameTime{report.micros, report.drawing.Counts().glowLines});
        return true;
    }
    std::vector<FrameTime> times;
};

// A new game's first `steps` through the stepping loop, drawn on `device` or not drawn at all.
std::vector<FrameTime> RunSteps(StepSource& input, SoftwareDevice* device, long steps) {
    HeadlessPresenter presenter(device != nullptr ? device->Density() : 1.0f);
    StepLoop loop(RuleSet::LockOn, input, nullptr, device, presenter);
    FrameTimes times;
    times.times.reserve(static_cast<std::size_t>(steps));
    loop.Watch(times);
    for (long step = 0; step < steps; ++step) loop.Step(device != nullptr);
    return times.times;
}

void LogicAlone() {
    BusyPlayer player;
    const long steps = 2 * kLapSteps;
    double total = 0, worst = 0;
    for (const FrameTime& step : RunSteps(player, nullptr, steps)) {
        total += step.micros;
        worst = std::max(worst, step.micros);
    }
    std::printf("1. logic alone, %ld steps firing throughout: mean %.1f us, max %.1f us\n", steps,
                total / steps, worst);
}

// One lap (or its first `steps`) of a new game without keys, rendered on `device`: each
// step's time and glow-line count.
std::vector<FrameTime> RenderLap(SoftwareDevice& device, long steps = kLapSteps) {
    ScriptInput noKeys({});
    return RunSteps(noKeys, &device, steps);
}

// The lap is deterministic, so a step's best of several laps is its cost without the machine's
// interruptions, which a single lap's maximum mostly measures.
void FullFrames(SheetStore& sheets, TextFormat& text) {
    SoftwareDevice device(sheets, text);
    device.SetBands(1);              // one core
    device.CreateDeviceResources();  // made once before timing, as the window's first paint does
    const int laps = 3;
    std::vector<FrameTime> first = RenderLap(device);
    std::vector<FrameTime> best = first;
    for (int lap = 1; lap < laps; ++lap) {
        const std::vector<FrameTime> again = RenderLap(device);
        for (std::size_t i = 0; i < best.size(); ++i) {
            best[i].micros = std::min(best[i].micros, again[i].micros);
        }
    }
    if (std::getenv("GRYVEL_BENCH_STEPS")) {
        for (std::size_t i = 0; i < first.size(); ++i) {
            std::fprintf(stderr, "%zu %.0f %.0f %d\n", i, first[i].micros, best[i].micros,
                         first[i].glowLines);
        }
    }
    const auto heaviest = [](const std::vector<FrameTime>& times, std::size_t from) {
        return std::max_element(
                   times.begin() + from, times.end(),
                   [](const FrameTime& a, const FrameTime& b) { return a.micros < b.micros; }) -
               times.begin();
    };
    std::vector<double> sorted;
    for (const FrameTime& t : first) sorted.push_back(t.micros);
    std::sort(sorted.begin(), sorted.end());
    const auto worst = heaviest(first, 1);
    const auto worstBest = heaviest(best, 1);
    std::printf(
        "2. full frame, software surface, one lap: median %.2f ms, p99 %.2f ms, max %.2f ms"
        " (step %ld, %d glow lines); first frame %.2f ms\n",
        sorted[sorted.size() / 2] / 1000, sorted[sorted.size() * 99 / 100] / 1000,
        first[worst].micros / 1000, static_cast<long>(worst), first[worst].glowLines,
        first[0].micros / 1000);
    std::printf("2. heaviest frame, best of %d laps per step: %.2f ms (step %ld, %d glow lines)\n",
                laps, best[worstBest].micros / 1000, static_cast<long>(worstBest),
                best[worstBest].glowLines);
}

// Resident memory now, in MB.
double ResidentMb() {
    long size = 0, resident = 0;
    if (std::FILE* statm = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(statm, "%ld %ld", &size, &resident) != 2) resident = 0;
        std::fclose(statm);
    }
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// The most resident memory seen after any step.
class ResidentPeak : public StepObserver {
  public:
    bool AfterStep(const StepReport& report) override {
        if (report.step % 50 == 0) peak = std::max(peak, ResidentMb());
        return true;
    }
    double peak = 0;
};

// Each density on one core: the darting player's steps, each taken as its best of five
// runs; the median, the heaviest and the resident memory, and each against density 1. The
// runs go round the densities (1, 1.5, 2, 3, then again), so that a slower spell of the machine
// falls on all of them alike. Each density's sheets are made before its steps, as the window
// makes them off the frame, and only its own are held while it runs.
void Densities(SheetStore& sheets, TextFormat& text) {
    const long steps = 2200;
    // Five rounds: this machine's speed wanders by a fifth or more from one minute to the next,
    // and a step's best of five is seldom caught by it.
    const int kRuns = 5;
    const float densities[] = {1.0f, 1.5f, 2.0f, 3.0f};
    struct Figures {
        std::vector<double> best;
        double resident = 0;
    };
    Figures figures[4];
    for (int run = 0; run < kRuns; ++run) {
        for (int d = 0; d < 4; ++d) {
            const float density = densities[d];
            PrepareEndingTexts(text, density);
            SoftwareDevice device(sheets, text);
            device.SetDensity(density);
            device.SetBands(1);
            device.CreateDeviceResources();
            DartingPlayer player;
            HeadlessPresenter presenter(density);
            StepLoop loop(RuleSet::LockOn, player, nullptr, &device, presenter);
            FrameTimes times;
            ResidentPeak resident;
            loop.Watch(times);
            loop.Watch(resident);
            for (long step = 0; step < steps; ++step) loop.Step(true);
            std::vector<double>& best = figures[d].best;
            if (best.empty()) best.assign(static_cast<std::size_t>(steps), 1e30);
            for (std::size_t i = 0; i < best.size(); ++i) {
                best[i] = std::min(best[i], times.times[i].micros / 1000);
            }
            figures[d].resident = std::max(figures[d].resident, resident.peak);
        }
    }
    std::printf("5. densities, one band, %ld darting steps, best of %d runs per step:\n", steps,
                kRuns);
    std::printf("   density  pixels   median  vs 1   heaviest  vs 1   resident  vs 1\n");
    double firstMedian = 0, firstHeaviest = 0, firstResident = 0;
    for (int d = 0; d < 4; ++d) {
        std::vector<double> sorted(figures[d].best.begin() + 1, figures[d].best.end());
        std::sort(sorted.begin(), sorted.end());
        const double median = sorted[sorted.size() / 2], heaviest = sorted.back();
        if (d == 0) {
            firstMedian = median;
            firstHeaviest = heaviest;
            firstResident = figures[d].resident;
        }
        std::printf("   %7.2g  %6.2f  %7.2f  %4.2f  %9.2f  %4.2f  %6.0f MB  %4.2f\n", densities[d],
                    static_cast<double>(densities[d] * densities[d]), median, median / firstMedian,
                    heaviest, heaviest / firstHeaviest, figures[d].resident,
                    figures[d].resident / firstResident);
    }
}

// The same three passes in Cairo: round caps, source-over, the halo saturated.
void CairoGlowLine(cairo_t* cr, double r, double g, double b, double x0, double y0, double x1,
                   double y1) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (const GlowPass& pass : kGlowPasses) {
        cairo_set_source_rgba(cr, std::min(1.0, r * pass.brightness),
                              std::min(1.0, g * pass.brightness),
                              std::min(1.0, b * pass.brightness), pass.alpha);
        cairo_set_line_width(cr, pass.width);
        cairo_move_to(cr, x0, y0);
        cairo_line_to(cr, x1, y1);
        cairo_stroke(cr);
    }
}

void TimeGlowLines(SheetStore& sheets, TextFormat& text) {
    SoftwareDevice device(sheets, text);
    device.SetBands(1);  // one core
    device.CreateDeviceResources();
    cairo_surface_t* target =
        cairo_image_surface_create(CAIRO_FORMAT_RGB24, kFieldWidth, kFieldHeight);
    cairo_t* cr = cairo_create(target);
    const int count = 20000;
    struct Case {
        const char* name;
        float dx, dy;
    };
    for (const Case& c : {Case{"pellet dot", 1, 1}, Case{"40-pixel line", 0, 40}}) {
        // Through the frame's list and its render, as the game's lines go.
        auto start = Clock::now();
        DrawingSurface& surface = device.BeginDraw();
        for (int i = 0; i < count; ++i) {
            const float x = 50.0f + (i * 37) % 500 + 0.25f * (i % 4), y = 50.0f + (i * 53) % 600;
            DrawGlowLine(surface, 0xF000FF, {x, y}, {x + c.dx, y + c.dy});
        }
        device.Render();
        const double ours = MicrosSince(start) / count;
        start = Clock::now();
        for (int i = 0; i < count; ++i) {
            const double x = 50.0 + (i * 37) % 500 + 0.25 * (i % 4), y = 50.0 + (i * 53) % 600;
            CairoGlowLine(cr, 240 / 255.0, 0, 1, x, y, x + c.dx, y + c.dy);
        }
        const double cairo = MicrosSince(start) / count;
        std::printf("3. DrawGlowLine, %s: ours %.2f us, Cairo %.2f us, %.1f times faster\n", c.name,
                    ours, cairo, cairo / ours);
    }
    cairo_destroy(cr);
    cairo_surface_destroy(target);
}

}  // namespace

constexpr const char* kBenchHelp =
    "Usage: gryvel-bench [PART...]\n"
    "Times the game on this machine; run it from the folder that holds images/ (build/), on\n"
    "one core for steady figures: taskset -c 1 ./gryvel-bench\n"
    "\n"
    "Parts (all of them when none is named):\n"
    "  logic      the game's logic alone over two laps of a busy player\n"
    "  frames     whole frames through the software surface over a lap, and the heaviest\n"
    "  lines      one glow line on our surface beside a Cairo reference\n"
    "  densities  each drawing density side by side (1, 1.5, 2, 3), five rounds\n"
    "\n"
    "Options:\n"
    "  --help     print this help and exit\n";

constexpr const char* kBenchParts[] = {"logic", "frames", "lines", "densities"};

int main(int argc, char** argv) {
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            std::fputs(kBenchHelp, stdout);
            return 0;
        }
        bool known = false;
        for (const char* part : kBenchParts) known = known || arg == part;
        if (!known) {
            std::fprintf(stderr,
                         "gryvel-bench: unknown part or option '%s' (see gryvel-bench --help)\n",
                         argv[i]);
            return 2;
        }
    }
    // Parts may be named to run only those: logic, frames, lines, densities.
    auto wanted = [&](const char* part) {
        if (argc < 2) return true;
        for (int i = 1; i < argc; ++i) {
            if (std::string(argv[i]) == part) return true;
        }
        return false;
    };
    GameImages images;
    std::string message;
    if (!LoadImages(images, [&](const std::string& text) { message = text; })) {
        std::fprintf(stderr, "gryvel-bench: run it from the folder that holds images/ (%s)\n",
                     message.c_str());
        return 1;
    }
    SheetStore sheets;
    sheets.Adopt(std::move(images), true);
    TextFormat text;
    text.Create();
    PrepareEndingTexts(text);
    if (wanted("logic")) LogicAlone();
    if (wanted("frames")) FullFrames(sheets, text);
    if (wanted("lines")) TimeGlowLines(sheets, text);
    if (wanted("densities")) Densities(sheets, text);
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("4. peak resident memory after a lap: %.1f MB\n", usage.ru_maxrss / 1024.0);
    return 0;
}
