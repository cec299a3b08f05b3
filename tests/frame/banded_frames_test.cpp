#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

#include "frame/frame_presenter.h"
#include "frame/prepare_texts.h"
#include "frame/step_loop.h"
#include "game/lap.h"
#include "gfx/draw_list.h"
#include "gfx/load_images.h"
#include "gfx/sheet_store.h"
#include "gfx/software_device.h"
#include "sim/busy_player.h"

namespace {

// A step worth drawing in bands, and why.
struct ChosenStep {
    long step;
    const char* what;
};

// The lap with a player firing throughout: at each chosen step, the step's drawing is laid on
// a device per band count at each density, and every frame must equal the one-band frame
// (which at density 2 is laid strip by strip, its bands operation by operation).
void ExpectBandsMatchOneBand(const std::vector<ChosenStep>& chosen) {
    ASSERT_EQ(chdir(GRYVEL_ASSET_DIR), 0);  // the game reads images/ from where it runs
    GameImages images;
    ASSERT_TRUE(LoadImages(images, [](const std::string& why) { ADD_FAILURE() << why; }));
    SheetStore sheets;
    sheets.Adopt(std::move(images));
    TextFormat text;
    ASSERT_TRUE(text.Create());
    struct Device {
        float density;
        std::unique_ptr<SoftwareDevice> bands[3];
    };
    std::vector<Device> devices;
    for (const float density : {1.0f, 1.5f, 2.0f}) {
        PrepareEndingTexts(text, density);
        devices.push_back(Device{density, {}});
        for (int bands = 1; bands <= 3; ++bands) {
            auto& device = devices.back().bands[bands - 1];
            device = std::make_unique<SoftwareDevice>(sheets, text);
            device->SetDensity(density);
            device->SetBands(bands);
        }
    }
    // The game steps through its loop without drawing; at each chosen step, the step's list
    // is laid down on every device.
    struct LayOnEveryDevice : StepObserver {
        const std::vector<ChosenStep>& chosen;
        std::vector<Device>& devices;
        std::size_t next = 0;
        LayOnEveryDevice(const std::vector<ChosenStep>& c, std::vector<Device>& d)
            : chosen(c), devices(d) {}
        bool AfterStep(const StepReport& report) override {
            if (report.step != chosen[next].step) return true;
            for (Device& device : devices) {
                for (auto& banded : device.bands) {
                    EXPECT_TRUE(banded->CreateDeviceResources());
                    report.drawing.Replay(banded->BeginDraw());
                    banded->Render();
                }
                for (int bands = 2; bands <= 3; ++bands) {
                    EXPECT_EQ(device.bands[bands - 1]->Frame().pixels,
                              device.bands[0]->Frame().pixels)
                        << "step " << report.step << " (" << chosen[next].what << "), density "
                        << device.density << ", " << bands << " bands";
                }
            }
            ++next;
            return next < chosen.size();  // the last chosen step ends the run
        }
    } lay(chosen, devices);
    BusyPlayer player;
    HeadlessPresenter presenter(1.0f);
    StepLoop loop(RuleSet::LockOn, player, nullptr, nullptr, presenter);
    loop.Watch(lay);
    while (loop.Step(/*render=*/false) != StepResult::Stopped) {
    }
    EXPECT_EQ(lay.next, chosen.size());
}

// The cases a lap holds, each at a step that shows it (the busy player of the benchmark).
TEST(BandedFrames, ChosenStepsMatchOneBandAtEachDensity) {
    ExpectBandsMatchOneBand({
        {0, "the opening cover"},
        {40, "the cover fading, the first shots"},
        {155, "the first flashes"},
        {200, "the first wave's bursts"},
        {700, "lock-on lasers homing"},
        {1150, "the heaviest of the first waves"},
        {3096, "the most glow lines of the lap, 2,403"},
        {7500, "mid-lap"},
        {13500, "the first ending text"},
        {14000, "the last ending text"},
        {kLapSteps - 1, "the closing cover"},
    });
}

}  // namespace
