#include "web/web_session.h"

#include <emscripten/emscripten.h>

#include <cstdint>

#include "frame/prepare_texts.h"
#include "sound/load_sounds.h"

EM_JS(void, PageShowFrame, (const std::uint8_t* rgba, int width, int height),
      { Module.gryvelShowFrame(rgba, width, height); });

namespace {

std::uint32_t PageMilliseconds() {
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(emscripten_get_now()));
}

}  // namespace

void FrameToRgba(const FrameBuffer& frame, std::vector<std::uint8_t>& rgba) {
    rgba.resize(frame.pixels.size() * 4);
    for (std::size_t i = 0; i < frame.pixels.size(); ++i) {
        const std::uint32_t pixel = frame.pixels[i];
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

WebSession::WebSession(SheetStore& sheets, TextFormat& text, float density, RuleSet rules)
    : sound_(&currentStep_),
      device_(sheets, text),
      presenter_(density),
      loop_(rules, input_, &sound_, &device_, presenter_),
      timer_(PageMilliseconds, [this] { due_ = true; }) {
    PrepareEndingTexts(text, density);
    device_.SetDensity(density);
    device_.SetBands(1);
    timer_.Start();
}

bool WebSession::LoadSounds(std::string& error) {
    sound_.Init();
    return ::LoadSounds(sound_, [&error](const std::string& message) { error = message; }) != 0;
}

void WebSession::Frame() {
    // Held while hidden or paused, as the window is without focus: no step, while the clock
    // moves on (it starts afresh rather than catching up).
    timer_.TickIfDue(hidden_ || loop_.Paused());
    if (!due_) return;
    due_ = false;
    currentStep_ = loop_.Steps();
    loop_.Tick();
}

void WebSession::Key(int code, bool down) {
    if (down) {
        input_.edges.Press(code);
    } else {
        input_.edges.Release(code);
    }
}

void WebSession::SetPaused(bool paused) {
    if (paused == loop_.Paused()) return;
    loop_.SetPaused(paused);
    if (hidden_) return;
    if (paused) {
        sound_.PauseAll();
    } else {
        sound_.ResumeAll();
    }
}

void WebSession::SetHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (loop_.Paused()) return;
    if (hidden) {
        sound_.PauseAll();
    } else {
        sound_.ResumeAll();
    }
}
