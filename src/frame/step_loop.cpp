#include "frame/step_loop.h"

#include "game/frame_context.h"
#include "game/stage/stage_frame.h"

bool StepLoop::Prepare() {
    if (device_ == nullptr) return false;
    if (device_->HasResources() && presenterOpen_) return true;
    // A set that fails half way is thrown away whole, so no frame draws with a missing part.
    float density = device_->Density();
    if (!presenterOpen_) {
        presenterOpen_ = presenter_.Open(density);
        if (presenterOpen_) device_->SetDensity(density);
    }
    if (!presenterOpen_ || !device_->CreateDeviceResources()) {
        Discard();
        return false;
    }
    ++builds_;
    return true;
}

void StepLoop::Discard() {
    if (device_ != nullptr) device_->DiscardDeviceResources();
    presenter_.Close();
    presenterOpen_ = false;
}

StepResult StepLoop::Step(bool render) {
    // A step's time includes building what draws it, when the step has to.
    const auto started = std::chrono::steady_clock::now();
    // Without the means to draw, the game does not step; the next tick tries again.
    if (render && !Prepare()) return StepResult::NoDevice;
    const StepInput input = input_.TakeStep();
    played_.Clear();
    if (!render) unrendered_.Reset();
    FrameContext frame{*game_, render ? device_->BeginDraw() : unrendered_, played_, rules_, input};
    GameFrame(frame);
    if (afterGameStep_) afterGameStep_();
    if (render) device_->Render();
    const double micros =
        std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started)
            .count();
    // The step drawn into a lost target still counts; the next step rebuilds and draws on.
    const bool lost = render && presenter_.Present(device_->Frame()) == PresentResult::Lost;
    const StepReport report{steps_++,
                            *game_,
                            input,
                            played_.Played(),
                            render ? device_->List() : unrendered_,
                            render ? &device_->Frame() : nullptr,
                            micros};
    // The first watcher that fails stops the run: the others do not report a step it could not.
    bool stopped = false;
    for (StepObserver* observer : observers_) {
        if (!observer->AfterStep(report)) {
            stopped = true;
            break;
        }
    }
    if (lost) Discard();
    if (stopped) return StepResult::Stopped;
    return lost ? StepResult::Lost : StepResult::Stepped;
}

StepResult StepLoop::Tick() {
    if (!Paused()) return Step();
    ShowAgain();
    return StepResult::Held;
}

bool StepLoop::ShowAgain() {
    if (device_ == nullptr || device_->Frame().width == 0 || !Prepare()) return false;
    return presenter_.Present(device_->Frame()) == PresentResult::Shown;
}
