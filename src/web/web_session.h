#pragma once
// The game played in the page: a play session on the page's parts (its canvas, its Web Audio,
// its animation frames). The page calls Frame() from each animation frame; the clock steps the
// game every period of elapsed time, as the window's does. Everything the player does goes to
// the session; the page's script only carries the browser's events here.

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "frame/frame_presenter.h"
#include "frame/frame_timer.h"
#include "gfx/sheet_store.h"
#include "gfx/software_device.h"
#include "gfx/text_format.h"
#include "session/pad_keys.h"
#include "session/play_session.h"
#include "sound/web_sound_output.h"

// Puts each finished frame on the page's canvas, and the caption over it.
class CanvasPresenter : public FramePresenter {
  public:
    explicit CanvasPresenter(float density) : density_(density) {}
    void SetDensity(float density) { density_ = density; }
    bool Open(float& density) override {
        density = density_;
        return true;
    }
    PresentResult Present(const FrameBuffer& frame) override;
    void Close() override {}
    void SetCaption(const Caption& caption) override;

  private:
    float density_;
    std::vector<std::uint8_t> rgba_;
    Caption caption_;
};

// The frame's pixels as the canvas takes them: red, green, blue, opaque.
void FrameToRgba(const FrameBuffer& frame, std::vector<std::uint8_t>& rgba);

// The sounds the game plays, as the runner's --cues file lists them: their count, and an
// FNV-1a hash of their "STEP NAME" lines (each ended by a new line). For the page's tests.
class CueProbe : public StepObserver {
  public:
    bool AfterStep(const StepReport& report) override;
    long count = 0;
    std::uint32_t hash = 0x811c9dc5u;
};

// One game pad as the Gamepad API reads it, in its standard mapping.
struct PagePadReading {
    float stickX = 0, stickY = 0;  // the left stick, -1 to 1, y down
    std::uint32_t buttons = 0;     // bit i: button i pressed
};

// What the page's keys do, for its script: the browser keeps the key (the game's), and the
// page's own fullscreen.
enum PageKeyResult { kKeyIgnored = 0, kKeyTaken = 1, kKeyFullscreen = 2 };

// A touch, as the page reports it.
enum PageTouch { kTouchDown = 0, kTouchMove = 1, kTouchUp = 2, kTouchCancel = 3 };

// The page's controls as its start screen lists them: the keyboard's, a pad's, a touch
// screen's.
inline constexpr const char* kPageControls[] = {
    "Keyboard|Arrows move · Space fires · P or Esc pauses · M sound · - and + volume · "
    "F fullscreen",
    "Game pad|Stick or d-pad moves · A or B fires · Start pauses",
    "Touch|Drag anywhere: the fighter follows your finger's moves · Hold to fire · "
    "Pause and sound in the corner",
};

class WebSession {
  public:
    // The page's frames are drawn at `density`; with `sharpenLater`, at density 1 until
    // Sharpen, so that the first frame waits for the 1x pictures alone.
    WebSession(SheetStore& sheets, TextFormat& text, float density, RuleSet rules,
               bool sharpenLater = false);
    // The first frame, under the start screen; the game then waits for Begin.
    void ShowFirstFrame();
    // The player pressed Play: the steps go on from the first frame.
    void Begin();
    // The 2x pictures are in (or known missing): the sheets of the page's density are made
    // now (a long moment on a slow phone, which the page picks: before Play or in a pause)
    // and every frame from the next on is drawn at it. The frame held is shown again, scaled.
    void Sharpen();
    float Density() const { return device_.Density(); }

    PlaySession& Play() { return play_; }
    const PlaySession& Play() const { return play_; }
    // One animation frame: steps the game when a period has passed and nothing holds it.
    void Frame();
    // A key named as the browser names it went down (`repeat`: by auto-repeat; `modified`:
    // with Ctrl, Alt or Meta, the browser's own shortcuts, which the game leaves alone) or up.
    // What the page does with it: a PageKeyResult.
    int Key(std::string_view key, bool down, bool repeat, bool modified);
    // A finger (a PageTouch), at a place across the canvas (0 to 1 each way).
    void Touch(int kind, int finger, float across, float down);
    // Pad `index` as read in this animation frame; `connected` false once it is gone.
    void Pad(int index, bool connected, const PagePadReading& reading);
    // The page has decoded the sounds and the player has allowed them: the sound starts, the
    // music where the stage has got to. False with the start-up message in `error` when one
    // is missing (the page then plays on silently).
    bool StartSound(std::string& error);
    const WebSoundOutput& Sound() const { return sound_; }
    const CueProbe& Cues() const { return cues_; }
    // The step the sound started at; -1 before.
    long SoundStep() const { return soundStep_; }

  private:
    struct PadState {
        PadKeys keys;
        bool start = false;
    };

    WebSoundOutput sound_;
    SheetStore& sheets_;
    TextFormat& text_;
    float density_;  // the page's
    SoftwareDevice device_;
    CanvasPresenter presenter_;
    PlaySession play_;
    FrameTimer timer_;
    std::map<int, PadState> pads_;
    CueProbe cues_;
    long soundStep_ = -1;
    bool due_ = false;
    bool begun_ = false;
};
