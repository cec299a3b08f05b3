// The page's side of the game, as the page's script calls it. The script only carries the
// browser's events and files here: what the address asks for, which files to fetch, what each
// key does and what the game is are all answered by this module. The script has put the
// pictures (with their inflated rows), the rendered texts and a key script in the module's
// file system before it opens the game.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "base/field_size.h"
#include "frame/headless_drawing.h"
#include "frame/script_input.h"
#include "frame/step_loop.h"
#include "game/input/key_script.h"
#include "gfx/load_images.h"
#include "sound/sound_files.h"
#include "web/page_densities.h"
#include "web/page_options.h"
#include "web/web_session.h"

namespace {

// The kinds of file the page fetches, as the script tells them apart.
enum FileKind { kPicture = 0, kOptionalPicture = 1, kTexts = 2, kKeyScript = 3, kSound = 4 };

struct PageFile {
    std::string path;
    FileKind kind;
    std::string sound;  // the name a sound is played by
};

struct Page {
    PageOptions options;
    float density = 1.0f;
    std::vector<PageFile> files;
    HeadlessDrawing drawing;  // the sheets and texts, and the test mode's device
    bool loaded = false;
    std::string error;
    std::vector<std::uint8_t> rgba;  // the test mode's frame, as the canvas takes it
    int width = 0, height = 0;
    std::unique_ptr<WebSession> session;  // the game being played
    double medianMs = 0, heaviestMs = 0;  // the timed test's steps
    std::string text;                     // a string handed back to the script
};

Page& ThePage() {
    static Page page;
    return page;
}

// The files the page needs, in the order it fetches them: the pictures (the 2x ones only for a
// density that draws from them, and optional as in the native game), the texts, the key
// script; the sounds last, for play.
std::vector<PageFile> FilesFor(const PageOptions& options, float density) {
    std::vector<PageFile> files{{kBackgroundPath, kPicture, ""}, {kSpriteSheetPath, kPicture, ""}};
    if (density >= kDenseImageDensity) {
        files.push_back({kDenseBackgroundPath, kOptionalPicture, ""});
        files.push_back({kDenseSpriteSheetPath, kOptionalPicture, ""});
    }
    files.push_back({"texts/masks.bin.gz", kTexts, ""});
    if (!options.keys.empty()) files.push_back({options.keys, kKeyScript, ""});
    if (!options.test) {
        for (const SoundFile& sound : kStartupSounds) {
            files.push_back({sound.path, kSound, sound.name});
        }
    }
    return files;
}

// Each step's time, the game's step and its render, as the native benchmark takes it.
class StepTimes : public StepObserver {
  public:
    bool AfterStep(const StepReport& report) override {
        if (report.frame != nullptr) micros.push_back(report.micros);
        return true;
    }
    std::vector<double> micros;
};

// The pictures and the texts, once: false with the page's message in `error`.
bool Load(Page& page) {
    if (page.loaded) return true;
    // Play mode draws its first frames at density 1 (its own device; the 2x pictures later).
    const float density = page.options.test ? page.density : 1.0f;
    if (!page.drawing.Open(density, 1, page.error)) return false;
    page.loaded = true;
    return true;
}

}  // namespace

extern "C" {

// Reads what the page's address asks for (its query string) and the browser's device pixel
// ratio; 0 when it can be done, with the files to fetch ready; 1 with the reason in
// gryvel_error().
EMSCRIPTEN_KEEPALIVE int gryvel_page_open(const char* query, double devicePixelRatio) {
    Page& page = ThePage();
    page.error.clear();
    if (!ParsePageOptions(query != nullptr ? query : "", page.options, page.error)) return 1;
    page.density = page.options.density > 0 ? page.options.density
                   : page.options.test      ? kPageDensities[0]
                                            : PageDensityFor(devicePixelRatio);
    page.files = FilesFor(page.options, page.density);
    return 0;
}
EMSCRIPTEN_KEEPALIVE int gryvel_page_test() {
    return ThePage().options.test ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int gryvel_page_timed() {
    return ThePage().options.timed ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int gryvel_page_probe() {
    return ThePage().options.probe ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int gryvel_page_file_count() {
    return static_cast<int>(ThePage().files.size());
}
EMSCRIPTEN_KEEPALIVE const char* gryvel_page_file_path(int index) {
    return ThePage().files[static_cast<std::size_t>(index)].path.c_str();
}
EMSCRIPTEN_KEEPALIVE int gryvel_page_file_kind(int index) {
    return ThePage().files[static_cast<std::size_t>(index)].kind;
}
// The name a sound file is played by; empty for the other files.
EMSCRIPTEN_KEEPALIVE const char* gryvel_page_file_sound(int index) {
    return ThePage().files[static_cast<std::size_t>(index)].sound.c_str();
}
// The game's field, which the page fits to its window.
EMSCRIPTEN_KEEPALIVE int gryvel_field_width() {
    return kFieldWidth;
}
EMSCRIPTEN_KEEPALIVE int gryvel_field_height() {
    return kFieldHeight;
}

// The test mode: steps 0 to frames - 1 of a new game as the address asked, fed by its key
// script, as fast as they go and without sound; the last step is drawn (every step when
// timed). 0 when done; otherwise the reason is in gryvel_error().
EMSCRIPTEN_KEEPALIVE int gryvel_run_steps() {
    Page& page = ThePage();
    page.error.clear();
    const PageOptions& options = page.options;
    KeyScript script;
    if (!options.keys.empty()) {
        if (!ReadKeyScript(options.keys, script, page.error)) return 1;
        page.error = RulesMismatch(script, options.keys, options.rules, ScriptPlayer::Page);
        if (!page.error.empty()) return 1;
    }
    if (!Load(page)) return 1;
    ScriptInput input(script.events);
    HeadlessPresenter presenter(page.density);
    SoftwareDevice& device = *page.drawing.device;
    StepLoop loop(options.rules, input, nullptr, &device, presenter);
    StepTimes times;
    loop.Watch(times);
    for (long step = 0; step < options.frames; ++step) {
        const bool last = step == options.frames - 1;
        if (loop.Step(options.timed || last) != StepResult::Stepped && last) {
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

// The game for playing as the address asked; its frames and captions go to the page. 0 when
// ready, 1 when it cannot start (the reason in gryvel_error()).
EMSCRIPTEN_KEEPALIVE int gryvel_play_open() {
    Page& page = ThePage();
    page.error.clear();
    if (!Load(page)) return 1;
    // The first frame is drawn from the 1x pictures: the 2x ones come after it.
    page.session =
        std::make_unique<WebSession>(page.drawing.sheets, page.drawing.textFormat, page.density,
                                     page.options.rules, page.density != 1.0f);
    if (!page.options.keys.empty() &&
        !page.session->Play().Replay(page.options.keys, ScriptPlayer::Page, page.error)) {
        page.session.reset();
        return 1;
    }
    return 0;
}

// The 2x pictures are in (or missing): frames from now on at the page's density.
EMSCRIPTEN_KEEPALIVE void gryvel_play_sharpen() {
    if (ThePage().session) ThePage().session->Sharpen();
}

// The first frame, under the start screen; the game waits for the player's Play.
EMSCRIPTEN_KEEPALIVE void gryvel_play_first_frame() {
    if (ThePage().session) ThePage().session->ShowFirstFrame();
}
EMSCRIPTEN_KEEPALIVE void gryvel_play_begin() {
    if (ThePage().session) ThePage().session->Begin();
}
// The page's on-screen buttons: 0 pause, 1 sound on or off.
EMSCRIPTEN_KEEPALIVE void gryvel_play_button(int button) {
    if (!ThePage().session) return;
    ThePage().session->Play().Command(button == 0 ? SessionCommand::Pause : SessionCommand::Mute);
}
// A finger went down (0), moved (1), lifted (2) or all were cancelled (3), at a place across
// the canvas (0 to 1 each way).
EMSCRIPTEN_KEEPALIVE void gryvel_play_touch(int kind, int finger, float across, float down) {
    if (ThePage().session) ThePage().session->Touch(kind, finger, across, down);
}
// The controls the start screen lists: "WHAT|controls", or null past the last.
EMSCRIPTEN_KEEPALIVE const char* gryvel_page_controls(int index) {
    const int count = static_cast<int>(sizeof kPageControls / sizeof kPageControls[0]);
    return index >= 0 && index < count ? kPageControls[index] : nullptr;
}

// Called from each animation frame of the page.
EMSCRIPTEN_KEEPALIVE void gryvel_play_frame() {
    if (ThePage().session) ThePage().session->Frame();
}
// A key went down or up, named as the browser names it (KeyboardEvent.key), by auto-repeat or
// with Ctrl, Alt or Meta held; bit 1 when it is the game's, for the page to keep from the
// browser, bit 2 when it asks for fullscreen and back.
EMSCRIPTEN_KEEPALIVE int gryvel_play_key(const char* key, int down, int repeat, int modified) {
    Page& page = ThePage();
    if (!page.session || key == nullptr) return kKeyIgnored;
    return page.session->Key(key, down != 0, repeat != 0, modified != 0);
}
// The page lost the keyboard's focus: the keys it held are let go.
EMSCRIPTEN_KEEPALIVE void gryvel_play_blur() {
    if (ThePage().session) ThePage().session->Play().Forget(InputSources::kKeyboard);
}
// Pad `index` as the Gamepad API reads it now (its standard mapping's buttons as bits).
EMSCRIPTEN_KEEPALIVE void gryvel_play_pad(int index, int connected, float x, float y,
                                          std::uint32_t buttons) {
    if (ThePage().session) ThePage().session->Pad(index, connected != 0, {x, y, buttons});
}
EMSCRIPTEN_KEEPALIVE void gryvel_play_hidden(int hidden) {
    if (ThePage().session) ThePage().session->Play().SetHidden(hidden != 0);
}
// The volume the page stored on an earlier visit, as the text it stored (empty: none); a
// change is handed back to Module.gryvelStoreVolume(level, muted).
EMSCRIPTEN_KEEPALIVE void gryvel_play_restore_volume(const char* level, const char* muted) {
    Page& page = ThePage();
    if (!page.session) return;
    std::string warning;
    page.session->Play().RestoreVolume(
        level != nullptr ? level : "", muted != nullptr ? muted : "",
        [](Volume volume) {
            EM_ASM({ Module.gryvelStoreVolume(String($0), $1 ? '1' : '0'); }, volume.level,
                   volume.muted ? 1 : 0);
        },
        warning);
    if (!warning.empty()) EM_ASM({ console.warn('gryvel: ' + UTF8ToString($0)); }, warning.c_str());
}
// The page has decoded the sounds and the player allowed them: the sound starts. 0 when it
// did; 1 when a sound is missing (the reason in gryvel_error(); the game plays on silently).
EMSCRIPTEN_KEEPALIVE int gryvel_play_start_sound() {
    Page& page = ThePage();
    page.error.clear();
    if (!page.session) return 1;
    return page.session->StartSound(page.error) ? 0 : 1;
}

// For the page's title in its tests: the steps run, where the fighter is, the game's sounds so
// far (their count, and a hash of their "STEP NAME" lines), the step the sound started at (-1
// before), the plays handed to Web Audio since, the pause, the volume and the shots flying.
EMSCRIPTEN_KEEPALIVE const char* gryvel_play_probe() {
    Page& page = ThePage();
    if (!page.session) return "";
    const WebSession& session = *page.session;
    const GameWorld& world = session.Play().Loop().State().world;
    PlaySession& play = page.session->Play();
    int shots = 0;
    for (const ShotPool& pool : world.shotPools) {
        for (const PlayerShot& shot : pool.shots) shots += shot.active >= 1 ? 1 : 0;
    }
    char text[260];
    std::snprintf(text, sizeof text,
                  "steps=%ld x=%.1f y=%.1f cues=%ld fnv=%x sound=%ld plays=%ld paused=%d volume=%d "
                  "muted=%d shots=%d density=%.1f",
                  play.Loop().Steps(), static_cast<double>(world.playerX),
                  static_cast<double>(world.playerY), session.Cues().count, session.Cues().hash,
                  session.SoundStep(), session.Sound().Plays(), play.Paused() ? 1 : 0,
                  play.CurrentVolume().level, play.CurrentVolume().muted ? 1 : 0, shots,
                  static_cast<double>(session.Density()));
    page.text = text;
    return page.text.c_str();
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
