// The web page's side of the game: the same stepping loop, device and sheets as the native
// game, driven from the page's script. The page has put the pictures (with their inflated rows)
// and the rendered texts in the file system before it calls in.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/frame_presenter.h"
#include "frame/prepare_texts.h"
#include "frame/script_input.h"
#include "frame/step_loop.h"
#include "game/input/key_script.h"
#include "gfx/load_images.h"
#include "gfx/sheet_store.h"
#include "gfx/software_device.h"
#include "sound/sound_files.h"
#include "web/web_session.h"

namespace {

struct Page {
    SheetStore sheets;
    TextFormat text;
    bool loaded = false;
    std::string error;
    std::vector<std::uint8_t> rgba;  // the test mode's frame, as the canvas takes it
    int width = 0, height = 0;
    std::unique_ptr<WebSession> session;  // the game being played
    double medianMs = 0, heaviestMs = 0;  // the timed test's steps
};

// Each step's time, the game's step and its render, as the native benchmark takes it.
class StepTimes : public StepObserver {
  public:
    bool AfterStep(const StepReport& report) override {
        if (report.frame != nullptr) micros.push_back(report.micros);
        return true;
    }
    std::vector<double> micros;
};

Page& ThePage() {
    static Page page;
    return page;
}

// The pictures and the texts, once: false with the page's message in `error`.
bool Load(Page& page) {
    if (page.loaded) return true;
    GameImages images;
    std::string message;
    if (!LoadImages(images, [&message](const std::string& text) { message = text; })) {
        page.error = message;
        return false;
    }
    page.sheets.Adopt(std::move(images), true);
    if (!page.text.Create()) {
        page.error = "texts/masks.bin cannot be read";
        return false;
    }
    page.loaded = true;
    return true;
}

// The rule set named `name` (none: lockon); false with the page's message in `error` for any
// other name.
bool RulesFit(const char* name, RuleSet& rules, std::string& error) {
    const std::string text = name != nullptr ? name : RulesName(RuleSet::LockOn);
    if (RulesNamed(text, rules)) return true;
    error = "rules must be lockon or shothit, not " + text;
    return false;
}

bool DensityFits(float density, std::string& error) {
    if (density >= 1.0f && density <= 2.0f) return true;
    error = "density must be from 1 to 2";
    return false;
}

}  // namespace

extern "C" {

// The test mode: steps 0 to frames - 1 of a new game at `density` under the rule set named
// `rules` ("lockon" or "shothit"), fed by the key script `keys` (empty: no keys; its messages
// name it `keysName`), as fast as they go and without sound; the last step is drawn (every
// step when `timed`, for the step times). 0 when done; otherwise the reason is in
// gryvel_error().
EMSCRIPTEN_KEEPALIVE int gryvel_run_steps(int frames, float density, const char* rules,
                                          const char* keys, const char* keysName, int timed) {
    Page& page = ThePage();
    page.error.clear();
    if (frames < 1) {
        page.error = "frames must be 1 or more";
        return 1;
    }
    RuleSet ruleSet = RuleSet::LockOn;
    if (!DensityFits(density, page.error) || !RulesFit(rules, ruleSet, page.error)) return 1;
    KeyScript script;
    std::istringstream keyText(keys != nullptr ? keys : "");
    std::string error;
    const std::string name = keysName != nullptr && *keysName != 0 ? keysName : "the key script";
    if (!ParseKeyScript(keyText, name, script, error)) {
        page.error = error;
        return 1;
    }
    error = RulesMismatch(script, name, ruleSet, true);
    if (!error.empty()) {
        page.error = error;
        return 1;
    }
    if (!Load(page)) return 1;
    PrepareEndingTexts(page.text, density);
    SoftwareDevice device(page.sheets, page.text);
    device.SetDensity(density);
    device.SetBands(1);
    ScriptInput input(script.events);
    HeadlessPresenter presenter(density);
    StepLoop loop(ruleSet, input, nullptr, &device, presenter);
    StepTimes times;
    loop.Watch(times);
    for (int step = 0; step < frames; ++step) {
        if (loop.Step(timed != 0 || step == frames - 1) != StepResult::Stepped &&
            step == frames - 1) {
            page.error = "the frame could not be drawn";
            return 1;
        }
    }
    // The first step makes the device: the figures leave it out, as the benchmark's do.
    if (times.micros.size() > 1) {
        std::vector<double> sorted(times.micros.begin() + 1, times.micros.end());
        std::sort(sorted.begin(), sorted.end());
        page.medianMs = sorted[sorted.size() / 2] / 1000;
        page.heaviestMs = sorted.back() / 1000;
    }
    FrameToRgba(device.Frame(), page.rgba);
    page.width = device.Frame().width;
    page.height = device.Frame().height;
    return 0;
}

// The game for playing, at `density` under `rules`; its frames go to the page's canvas. 0 when
// ready (a sound that did not load leaves the game silent: the reason is in gryvel_error()), 1
// when it cannot start.
EMSCRIPTEN_KEEPALIVE int gryvel_play_open(float density, const char* rules) {
    Page& page = ThePage();
    page.error.clear();
    RuleSet ruleSet = RuleSet::LockOn;
    if (!DensityFits(density, page.error) || !RulesFit(rules, ruleSet, page.error)) return 1;
    if (!Load(page)) return 1;
    page.session = std::make_unique<WebSession>(page.sheets, page.text, density, ruleSet);
    page.session->LoadSounds(page.error);
    return 0;
}

// Called from each animation frame of the page.
EMSCRIPTEN_KEEPALIVE void gryvel_play_frame() {
    if (ThePage().session) ThePage().session->Frame();
}
// A key the game reads (its code as the game's keys are numbered) went down or up.
EMSCRIPTEN_KEEPALIVE void gryvel_play_key(int code, int down) {
    if (ThePage().session) ThePage().session->Key(code, down != 0);
}
EMSCRIPTEN_KEEPALIVE void gryvel_play_pause(int paused) {
    if (ThePage().session) ThePage().session->SetPaused(paused != 0);
}
// The level of everything played, 0 to 1.
EMSCRIPTEN_KEEPALIVE void gryvel_play_volume(float level) {
    if (ThePage().session) ThePage().session->SetVolume(level);
}
EMSCRIPTEN_KEEPALIVE void gryvel_play_hidden(int hidden) {
    if (ThePage().session) ThePage().session->SetHidden(hidden != 0);
}
// For the page's title in its tests: the steps run, and where the fighter is.
EMSCRIPTEN_KEEPALIVE double gryvel_play_steps() {
    return ThePage().session ? static_cast<double>(ThePage().session->Steps()) : 0.0;
}
EMSCRIPTEN_KEEPALIVE float gryvel_play_fighter_x() {
    return ThePage().session ? ThePage().session->Loop().State().world.playerX : 0.0f;
}
EMSCRIPTEN_KEEPALIVE float gryvel_play_fighter_y() {
    return ThePage().session ? ThePage().session->Loop().State().world.playerY : 0.0f;
}

// The game's sounds, for the page to fetch and decode before the game starts.
EMSCRIPTEN_KEEPALIVE int gryvel_sound_count() {
    return static_cast<int>(sizeof kStartupSounds / sizeof kStartupSounds[0]);
}
EMSCRIPTEN_KEEPALIVE const char* gryvel_sound_name(int index) {
    return kStartupSounds[index].name;
}
EMSCRIPTEN_KEEPALIVE const char* gryvel_sound_path(int index) {
    return kStartupSounds[index].path;
}

// The timed test's median and heaviest step, in milliseconds.
EMSCRIPTEN_KEEPALIVE double gryvel_median_ms() {
    return ThePage().medianMs;
}
EMSCRIPTEN_KEEPALIVE double gryvel_heaviest_ms() {
    return ThePage().heaviestMs;
}

EMSCRIPTEN_KEEPALIVE const char* gryvel_error() {
    return ThePage().error.c_str();
}
EMSCRIPTEN_KEEPALIVE const std::uint8_t* gryvel_frame_rgba() {
    return ThePage().rgba.data();
}
EMSCRIPTEN_KEEPALIVE int gryvel_frame_width() {
    return ThePage().width;
}
EMSCRIPTEN_KEEPALIVE int gryvel_frame_height() {
    return ThePage().height;
}

}  // extern "C"

int main() {
    return 0;
}
