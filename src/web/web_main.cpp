// The web page's side of the game: the same stepping loop, device and sheets as the native
// game, driven from the page's script. The page has put the pictures (with their inflated rows)
// and the rendered texts in the file system before it calls in.

#include <emscripten/emscripten.h>

#include <cstdint>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "frame/frame_presenter.h"
#include "frame/prepare_texts.h"
#include "frame/step_loop.h"
#include "game/input/key_script.h"
#include "gfx/load_images.h"
#include "gfx/sheet_store.h"
#include "gfx/software_device.h"

namespace {

// A key script's records, step by step, as the headless runner feeds them.
class ScriptInput : public StepSource {
  public:
    explicit ScriptInput(std::vector<KeyEvent> events) : player_(std::move(events)) {}
    StepInput TakeStep() override { return player_.InputFor(step_++); }

  private:
    KeyScriptPlayer player_;
    long step_ = 0;
};

struct Page {
    SheetStore sheets;
    TextFormat text;
    bool loaded = false;
    std::string error;
    std::vector<std::uint8_t> rgba;  // the last frame shown, as the canvas takes it
    int width = 0, height = 0;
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

void KeepFrame(Page& page, const FrameBuffer& frame) {
    page.width = frame.width;
    page.height = frame.height;
    page.rgba.resize(static_cast<std::size_t>(frame.width) * frame.height * 4);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const std::uint32_t pixel = frame.pixels[i];
        page.rgba[i * 4 + 0] = static_cast<std::uint8_t>(pixel >> 16);
        page.rgba[i * 4 + 1] = static_cast<std::uint8_t>(pixel >> 8);
        page.rgba[i * 4 + 2] = static_cast<std::uint8_t>(pixel);
        page.rgba[i * 4 + 3] = 0xFF;
    }
}

}  // namespace

extern "C" {

// The test mode: steps 0 to frames - 1 of a new game at `density` under the rule set named
// `rules` ("lockon" or "shothit"), fed by the key script `keys` (empty: no keys), as fast as
// they go and without sound; the last step is drawn. 0 when done; otherwise the reason is in
// gryvel_error().
EMSCRIPTEN_KEEPALIVE int gryvel_run_steps(int frames, float density, const char* rules,
                                          const char* keys) {
    Page& page = ThePage();
    page.error.clear();
    if (frames < 1) {
        page.error = "frames must be 1 or more";
        return 1;
    }
    if (!(density >= 1.0f && density <= 2.0f)) {
        page.error = "density must be from 1 to 2";
        return 1;
    }
    const std::string rulesName = rules != nullptr ? rules : "lockon";
    if (rulesName != "lockon" && rulesName != "shothit") {
        page.error = "rules must be lockon or shothit, not " + rulesName;
        return 1;
    }
    const RuleSet ruleSet = rulesName == "shothit" ? RuleSet::ShotHit : RuleSet::LockOn;
    KeyScript script;
    std::istringstream keyText(keys != nullptr ? keys : "");
    std::string error;
    if (!ParseKeyScript(keyText, "the key script", script, error)) {
        page.error = error;
        return 1;
    }
    error = RulesMismatch(script, "the key script", ruleSet, true);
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
    for (int step = 0; step < frames; ++step) {
        if (loop.Step(step == frames - 1) != StepResult::Stepped && step == frames - 1) {
            page.error = "the frame could not be drawn";
            return 1;
        }
    }
    KeepFrame(page, device.Frame());
    return 0;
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
