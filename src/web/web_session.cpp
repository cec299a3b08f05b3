/*
 * Connects a WebSession to the page: frames become RGBA bytes handed to the canvas, captions are
 * sent only when they change, and each step's sounds are folded into a count and a hash for the
 * tests. WebSession owns the drawing device, the canvas presenter, the play session and a step
 * timer, and turns the page's keys, touches and pad readings into the session's input. The page
 * constructs it, shows the first frame, then calls Begin and Frame on each animation frame;
 * Sharpen moves drawing to the full density once its pictures are in.
 */
#include "web/web_session.h"

#include <emscripten/emscripten.h>

#include <cmath>

#include "base/field_size.h"
#include "frame/prepare_texts.h"
#include "sound/load_sounds.h"
#include "web/page_keys.h"

EM_JS(void, PageShowFrame, (const std::uint8_t* rgba, int width, int height),
      { Module.gryvelShowFrame(rgba, width, height); });
EM_JS(void, PageShowCaption, (const char* text, int dim),
      { Module.gryvelShowCaption(UTF8ToString(text), Boolean(dim)); });

namespace {

std::uint32_t PageMilliseconds() {
    // The page's clock in milliseconds, truncated and then wrapped modulo 2^32.
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now()));
}

// The pad's buttons in the Gamepad API's standard mapping.
constexpr int kPadSouth = 0, kPadEast = 1, kPadStart = 9;
constexpr int kPadUp = 12, kPadDown = 13, kPadLeft = 14, kPadRight = 15;

// The page's keys, as the pause caption names them; the start screen lists the controls.
SessionTexts PageTexts() {
    return SessionTexts{
        "P or Esc: resume\n"
        "Arrows: move    Space: fire\n"
        "F: fullscreen    M: sound    - and +: volume\n"
        "Touch: drag to fly, hold to fire",
        ""};
}

}  // namespace

void FrameToRgba(const FrameBuffer& frame, std::vector<std::uint8_t>& rgba) {
    rgba.resize(frame.pixels.size() * 4);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const std::uint32_t pixel = frame.pixels[i];
        // Each pixel's low three bytes are red, green and blue; its top byte is dropped and alpha
        // set opaque, so 0x00FF8040 becomes FF 80 40 FF.
        rgba[i * 4 + 0] = static_cast<std::uint8_t>(pixel >> 16);
        rgba[i * 4 + 1] = static_cast<std::uint8_t>(pixel >> 8);
        rgba[i * 4 + 2] = static_cast<std::uint8_t>(pixel);
        rgba[i * 4 + 3] = 0xFF;
    }
}

PresentResult CanvasPresenter::Present(const FrameBuffer& frame) {
    FrameToRgba(frame, rgba_);
    PageShowFrame(rgba_.data(), frame.width, frame.height);
    return PresentResult::Shown;
}

void CanvasPresenter::SetCaption(const Caption& caption) {
    // Sending only changes keeps the page from redrawing the same caption every frame.
    if (caption == caption_) return;
    caption_ = caption;
    PageShowCaption(caption_.text.c_str(), caption_.dim ? 1 : 0);
}

bool CueProbe::AfterStep(const StepReport& report) {
    for (const std::string& name : report.sounds) {
        const std::string line = std::to_string(report.step) + " " + name + "\n";
        // Each byte is xored into the hash and then multiplied, so both the order of lines and
        // their step numbers change the result.
        for (const char c : line) hash = (hash ^ static_cast<unsigned char>(c)) * 0x01000193u;
        ++count;
    }
    return true;
}

WebSession::WebSession(SheetStore& sheets, TextFormat& text, float density, RuleSet rules,
                       bool sharpenLater)
    : sheets_(sheets),
      text_(text),
      density_(density),
      device_(sheets, text),
      presenter_(sharpenLater ? 1.0f : density),
      play_(rules, sound_, &device_, presenter_, PageMilliseconds, PageTexts()),
      timer_(PageMilliseconds, [this] { due_ = true; }) {
    // When sharpening is deferred, everything starts at density 1, the presenter included, until
    // Sharpen.
    const float first = sharpenLater ? 1.0f : density;
    PrepareEndingTexts(text, first);
    device_.SetDensity(first);
    device_.SetBands(1);
    play_.Loop().Watch(cues_);
}

void WebSession::Sharpen() {
    // Already at the page's density, as at density 1 or after an earlier call: nothing to do.
    if (device_.Density() == density_) return;
    sheets_.Wait(density_);
    PrepareEndingTexts(text_, density_);
    presenter_.SetDensity(density_);
    device_.SetDensity(density_);
    play_.Loop().Discard();
    play_.Loop().ShowAgain();
}

void WebSession::ShowFirstFrame() {
    // Only before any step, so a second call does not advance the game.
    if (play_.Loop().Steps() == 0) play_.Tick();
}

void WebSession::Begin() {
    if (begun_) return;
    begun_ = true;
    timer_.Start();
}

void WebSession::Frame() {
    if (!begun_) return;
    // Held while hidden or paused: no step, while the clock moves on (it starts afresh rather
    // than catching up).
    timer_.TickIfDue(play_.StepsHeld());
    if (!due_) return;
    // Cleared before the tick, so each due mark from the timer runs one step.
    due_ = false;
    play_.Tick();
}

int WebSession::Key(std::string_view key, bool down, bool repeat, bool modified) {
    // A key-up always lets go: the modifier may have come down while the key was held.
    if (down && modified) return kKeyIgnored;
    const PageKey found = PageKeyNamed(key);
    // Fullscreen is asked for only on a fresh press; its key-ups and repeats are still taken, so
    // the page keeps them from the browser.
    if (found.fullscreen) return down && !repeat ? kKeyTaken | kKeyFullscreen : kKeyTaken;
    if (found.command) {
        if (down) play_.Command(found.what, repeat);
        return kKeyTaken;
    }
    if (found.code < 0) return kKeyIgnored;
    if (down) {
        play_.KeyDown(InputSources::kKeyboard, found.code);
    } else {
        play_.KeyUp(InputSources::kKeyboard, found.code);
    }
    return kKeyTaken;
}

void WebSession::Touch(int kind, int finger, float across, float down) {
    // The canvas shows the whole field, its shape kept: across and down are its fractions.
    const float x = std::isfinite(across) ? across * kFieldWidth : 0.0f;
    const float y = std::isfinite(down) ? down * kFieldHeight : 0.0f;
    // Any kind other than down, move or up cancels every touch.
    switch (kind) {
        case kTouchDown:
            play_.TouchDown(finger, x, y);
            break;
        case kTouchMove:
            play_.TouchMove(finger, x, y);
            break;
        case kTouchUp:
            play_.TouchUp(finger);
            break;
        default:
            play_.TouchCancel();
            break;
    }
}

void WebSession::Pad(int index, bool connected, const PagePadReading& reading) {
    auto found = pads_.find(index);
    if (!connected) {
        // A disconnect for a pad never seen is ignored.
        if (found == pads_.end()) return;
        pads_.erase(found);
        play_.Forget(index);
        return;
    }
    if (found == pads_.end())
        found = pads_.emplace(index, PadState{PadKeys(play_.Keys(), index)}).first;
    const auto button = [&reading](int i) { return (reading.buttons >> i & 1u) != 0; };
    const auto axis = [](float value) {
        // Non-finite readings count as centred; 0.5 becomes lround(16383.5) = 16384 and -1 becomes
        // -32767.
        const float clamped = std::isfinite(value) ? std::fmax(-1.0f, std::fmin(1.0f, value)) : 0;
        return static_cast<std::int16_t>(std::lround(clamped * 32767.0f));
    };
    PadReading pad;
    pad.up = button(kPadUp);
    pad.down = button(kPadDown);
    pad.left = button(kPadLeft);
    pad.right = button(kPadRight);
    pad.south = button(kPadSouth);
    pad.east = button(kPadEast);
    pad.stickX = axis(reading.stickX);
    pad.stickY = axis(reading.stickY);
    found->second.keys.Apply(KeysOf(pad));
    // Start pauses, once per press.
    const bool start = button(kPadStart);
    if (start && !found->second.start) play_.Command(SessionCommand::Pause);
    found->second.start = start;
}

bool WebSession::StartSound(std::string& error) {
    if (play_.SoundStarted()) return true;
    sound_.Init();
    // A load count of zero fails with the reported message and leaves the sound unstarted, so a
    // later call tries again.
    if (::LoadSounds(sound_, [&error](const std::string& message) { error = message; }) == 0) {
        return false;
    }
    // The step the sound began at, for the probe.
    soundStep_ = play_.Loop().Steps();
    play_.StartSound();
    return true;
}
