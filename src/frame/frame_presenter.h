#pragma once
// What shows a finished frame: the window's screen, or nothing at all for the headless runner.
// It takes the frame's pixels as they are; how it shows them is its own business.

#include <string>

#include "gfx/frame_buffer.h"

enum class PresentResult { Shown, Lost };

// Words laid over the frame as it is shown (the pause, the volume, the controls at the start):
// the frame itself stays as the game drew it, so screenshots and dumps never see them. `dim`
// darkens the frame behind; `opacity` fades the words (and their plate) in and out.
enum class CaptionPlace { Centre, Bottom };

struct Caption {
    std::string text;
    bool dim = false;
    CaptionPlace place = CaptionPlace::Centre;
    float opacity = 1.0f;

    bool operator==(const Caption& other) const {
        return text == other.text && dim == other.dim && place == other.place &&
               opacity == other.opacity;
    }
    bool operator!=(const Caption& other) const { return !(*this == other); }
};

class FramePresenter {
  public:
    virtual ~FramePresenter() = default;
    // Makes what showing needs and says the density to draw at; false when it cannot (the
    // next step tries again). Nothing is left half made.
    virtual bool Open(float& density) = 0;
    // Shows the frame. Lost: what showing needs is gone, the frame with it.
    virtual PresentResult Present(const FrameBuffer& frame) = 0;
    // Throws away what Open made.
    virtual void Close() = 0;
    // The caption for the presents from now on; none: nothing laid over.
    virtual void SetCaption(const Caption& /*caption*/) {}
};

// Shows nothing: the headless runner's frames stay in memory, where its reports read them.
class HeadlessPresenter : public FramePresenter {
  public:
    explicit HeadlessPresenter(float density) : density_(density) {}
    bool Open(float& density) override {
        density = density_;
        return true;
    }
    PresentResult Present(const FrameBuffer&) override { return PresentResult::Shown; }
    void Close() override {}

  private:
    float density_;
};
