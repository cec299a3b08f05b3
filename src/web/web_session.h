#pragma once
// The game played in the page: the native game's stepping loop, clock and sounds on the
// page's own parts. The page calls Frame() from each animation frame; the clock steps the game
// every period of elapsed time, as the window's does.

#include <memory>
#include <string>
#include <vector>

#include "frame/frame_presenter.h"
#include "frame/frame_timer.h"
#include "frame/step_loop.h"
#include "game/input/step_input.h"
#include "gfx/sheet_store.h"
#include "gfx/software_device.h"
#include "gfx/text_format.h"
#include "sound/web_sound_output.h"

// The keys held in the page, as the steps take them.
class PageInput : public StepSource {
  public:
    StepInput TakeStep() override { return edges.Take(); }
    KeyEdges edges;
};

// Puts each finished frame on the page's canvas.
class CanvasPresenter : public FramePresenter {
  public:
    explicit CanvasPresenter(float density) : density_(density) {}
    bool Open(float& density) override {
        density = density_;
        return true;
    }
    PresentResult Present(const FrameBuffer& frame) override;
    void Close() override {}

  private:
    float density_;
    std::vector<std::uint8_t> rgba_;
};

// The frame's pixels as the canvas takes them: red, green, blue, opaque.
void FrameToRgba(const FrameBuffer& frame, std::vector<std::uint8_t>& rgba);

class WebSession {
  public:
    WebSession(SheetStore& sheets, TextFormat& text, float density, RuleSet rules);
    // Whether every sound loaded, as the native game loads them (the start-up message in
    // `error`, the reason on standard error); the page plays silently otherwise.
    bool LoadSounds(std::string& error);
    // One animation frame: steps the game when a period has passed and the page is shown.
    void Frame();
    void Key(int code, bool down);
    void SetPaused(bool paused);
    void SetVolume(float level) { sound_.SetMasterVolume(level); }
    // A hidden page holds the game and its sounds.
    void SetHidden(bool hidden);
    bool Paused() const { return loop_.Paused(); }
    long Steps() const { return loop_.Steps(); }
    const StepLoop& Loop() const { return loop_; }

  private:
    long currentStep_ = 0;
    WebSoundOutput sound_;
    SoftwareDevice device_;
    PageInput input_;
    CanvasPresenter presenter_;
    StepLoop loop_;
    FrameTimer timer_;
    bool due_ = false;
    bool hidden_ = false;
};
