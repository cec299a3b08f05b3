#include "app/game_app.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <future>
#include <memory>
#include <string>

#include "app/density_governor.h"
#include "app/desktop_controls.h"
#include "app/gamepads.h"
#include "app/main_window.h"
#include "app/message_box.h"
#include "app/sdl_presenter.h"
#include "app/settings.h"
#include "app/stop_signals.h"
#include "app/test_hooks.h"
#include "app/window_proc.h"
#include "app/x11_close_guard.h"
#include "base/debug_trace.h"
#include "frame/frame_timer.h"
#include "frame/invalidation.h"
#include "frame/prepare_texts.h"
#include "gfx/load_images.h"
#include "gfx/sheet_store.h"
#include "gfx/text_format.h"
#include "session/play_session.h"
#include "session/session_input.h"
#include "sound/dshowhlp.h"
#include "sound/load_sounds.h"

namespace {

std::uint32_t MillisecondClock() {
    return SDL_GetTicks();
}

// The trace closes on every way out of the app.
struct TraceScope {
    TraceScope() { OpenDebugTrace(); }
    ~TraceScope() { CloseDebugTrace(); }
};

// The window's keys, as its captions name them: all of them with the pause, the main ones over
// the cover at the start.
SessionTexts WindowTexts() {
    return SessionTexts{
        "P, Pause or Esc: resume    Q: quit\n"
        "Arrows: move    Space: fire\n"
        "F11 or Alt+Enter: fullscreen    F12: screenshot\n"
        "M: sound on or off    - and +: volume    F1: these keys\n"
        "Pad: stick or d-pad moves, A or B fires, Start pauses",
        "Arrows move · Space fires · P pause\nF11 fullscreen · M sound · F1 keys"};
}

// Says why a start-up step failed; the start-up then ends.
bool Fail(const char* what) {
    std::fprintf(stderr, "gryvel: %s: %s\n", what, SDL_GetError());
    return false;
}

// A screen the game cannot draw on at all (no renderer for its visual) ends the game after a
// few tries, rather than retrying every tick for ever.
constexpr int kFirstDeviceTries = 3;

// A window manager maps a new window at once; one that is stopped, or died while the game
// started, never will. The game waits that long at the start, then plays on and asks again now
// and then, and says so once.
constexpr int kFirstMapWaitMs = 2000;
constexpr Uint32 kMapAgainEveryMs = 1000;
constexpr Uint32 kSayUnmappedAfterMs = 5000;

// A quit asked for by a signal or the window system.
bool QuitRequested() {
    return StopSignals::Caught() || SDL_QuitRequested();
}

// Everything the start-up makes, in the order it makes it, for the loop and the shutdown.
struct WindowApp {
    WindowApp(RuleSet ruleSet, const CommandLine& commandLine)
        : rules(ruleSet), options(commandLine) {}

    StopSignals stopSignals;  // first made, last gone: a signal ends any part of the run
    RuleSet rules;
    CommandLine options;
    TraceScope trace;
    TestHooks hooks = ReadTestHooks();
    SheetStore sheets;  // the pictures, made for each density drawn at
    TextFormat textFormat;
    SDL_Window* window = nullptr;
    Uint32 windowId = 0;
    std::unique_ptr<Gamepads> gamepads;
    Invalidation invalidation;
    DShowHLP sounds;  // the sound output
    std::unique_ptr<SoftwareDevice> device;
    std::unique_ptr<SdlPresenter> presenter;
    std::unique_ptr<PlaySession> play;  // the game and what the player does around it
    StepLoop* loop = nullptr;           // the session's
    std::unique_ptr<DesktopControls> controls;
    std::unique_ptr<FrameTimer> timer;
    float preparedDensity = 1.0f;
    long seenBuilds = 0;  // the loop's builds seen so far, by a step or a held frame
    DensityGovernor governor{kStepPeriodMs};
    int failedFirstDevices = 0;
    int exitCode = 0;  // 1 when a file named on the command line cannot be used
    bool cannotDraw = false;
    bool shown = false;         // the window is on the screen
    bool saidNotShown = false;  // the player was told that it is not, yet
    Uint32 shownAsked = 0;      // when the window was first asked to show
    Uint32 mapAskedAgain = 0;   // and when last asked again
    SeenFrame frame;            // the window frame it was last fitted for

    void Invalidate() { invalidation.Invalidate(); }
    void Paint();
    void KeepAskingToShow(Uint32 now);
    void PrepareTextsForDensity();

  private:
    void TraceHeldFrame();
    void LoseDeviceForTests();
    void GovernDensity();
    void AfterDeviceBuilt();
    void TraceStep();
    void GiveUpWhenNothingDraws();
};

// One tick of the clock: input, step, render and present through the play session, with the
// density governor and the guard of the window around it.
void WindowApp::Paint() {
    if (!loop->Paused()) LoseDeviceForTests();
    const StepResult result = play->Tick();
    // A build since the last paint (here, or when the pause or the volume showed the held
    // frame again) may be at another density.
    const bool built = loop->Builds() != seenBuilds && device->HasResources();
    seenBuilds = loop->Builds();
    if (built) AfterDeviceBuilt();
    if (result == StepResult::Held) {
        if (built) TraceHeldFrame();
        return;
    }
    if (result == StepResult::Lost) Invalidate();  // drawn again soon, on a rebuilt device
    if (result != StepResult::NoDevice) {
        GovernDensity();
        TraceStep();
    }
    GiveUpWhenNothingDraws();
    RefreshWindowGuard();
}

// No step while paused: the held frame is shown again under the pause caption, scaled to the
// view when the window's size changed meanwhile.
void WindowApp::TraceHeldFrame() {
    int width = 0, height = 0;
    SDL_GetRendererOutputSize(presenter->Renderer(), &width, &height);
    DebugTrace("held frame shown again in a %d x %d window", width, height);
}

void WindowApp::LoseDeviceForTests() {
    const long steps = loop->Steps();
    if (hooks.deviceLossEvery > 0 && steps > 0 && steps % hooks.deviceLossEvery == 0) {
        DebugTrace("device lost (test hook)");
        presenter->MarkDeviceLost();
    }
}

// Frames too slow to draw lower the density at the next build; the drawing alone counts,
// since waiting for the screen to take the frame costs no work.
void WindowApp::GovernDensity() {
    if (!device->HasResources()) return;
    const double ms = device->LastDrawMs();
    const float density = device->Density();
    const float cap = governor.Record(ms, density, presenter->ScreenDensity());
    // A raise finds its sheets made: they are made while it may still come, and it waits
    // for them if they are not yet.
    sheets.Expect(governor.Upcoming());
    if (cap == density || (cap > density && !sheets.Ready(cap))) return;
    DebugTrace("drawing density %.2g -> %.2g: frames take %.1f ms to draw of the %.0f ms period",
               density, cap, ms, static_cast<double>(kStepPeriodMs));
    presenter->SetDensityCap(cap);
    loop->Discard();  // rebuilt at the new density by the next paint
}

void WindowApp::AfterDeviceBuilt() {
    const FrameBuffer& frame = device->Frame();
    DebugTrace("device resources made: %d x %d pixels", frame.width, frame.height);
}

// A high-density screen needs its own renderings of the ending texts: made after the paint
// that rebuilt the device, so that they do not lengthen it (they show near the lap's end).
void WindowApp::PrepareTextsForDensity() {
    if (!device->HasResources() || device->Density() == preparedDensity) return;
    const Uint32 started = SDL_GetTicks();
    PrepareEndingTexts(textFormat, device->Density());
    preparedDensity = device->Density();
    DebugTrace("ending texts rendered at density %.2g in %u ms", device->Density(),
               SDL_GetTicks() - started);
}

void WindowApp::TraceStep() {
    const GameWorld& world = loop->State().world;
    DebugTrace("paint %ld clock %.0f at %u ms fighter %.0f,%.0f drew %.1f ms", loop->Steps(),
               world.stageClock, SDL_GetTicks(), world.playerX, world.playerY,
               device->LastDrawMs());
}

// A screen the game cannot draw on at all ends the game after a few tries.
void WindowApp::GiveUpWhenNothingDraws() {
    if (device->HasResources() || loop->Steps() > 0) return;
    if (++failedFirstDevices >= kFirstDeviceTries) {
        std::fprintf(stderr, "gryvel: cannot draw on this display: %s\n", SDL_GetError());
        cannotDraw = true;
    }
}

// The window not on the screen yet: a window manager that died while the game started lost
// the request, and one that is stopped holds it. The game plays on meanwhile.
void WindowApp::KeepAskingToShow(Uint32 now) {
    if (shown || now - mapAskedAgain < kMapAgainEveryMs) return;
    mapAskedAgain = now;
    shown = ShowMainWindow(window, 0);
    if (shown) {
        FitMainWindow(window);
        DebugTrace("window shown after %u ms", now - shownAsked);
        return;
    }
    if (!saidNotShown && now - shownAsked >= kSayUnmappedAfterMs) {
        saidNotShown = true;
        std::fprintf(stderr,
                     "gryvel: the window manager has not shown the window after %u s; "
                     "playing on and asking again\n",
                     kSayUnmappedAfterMs / 1000);
    }
}

// Start-up in its fixed order. False ends the start: the message is shown where there is one
// (or standard error says why), and the program ends at once, without a tear-down.
bool StartUp(WindowApp& app) {
    // Events first; video comes up with the window, so that a machine without a display still
    // checks every file first.
    if (SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) != 0) return Fail("cannot start SDL");
    app.sounds.Init();
    // A quit asked for while the files load ends the start as soon as they are loaded. The
    // pictures (most of the wait) decode on threads of their own while the texts are laid out
    // here; their message, if any, comes first, as in the files' order.
    GameImages images;
    std::string imageMessage;
    std::future<int> decoding = std::async(std::launch::async, [&images, &imageMessage] {
        return LoadImages(images,
                          [&imageMessage](const std::string& text) { imageMessage = text; });
    });
    const bool texts = app.textFormat.Create();
    if (texts) PrepareEndingTexts(app.textFormat);
    if (decoding.get() == 0) {
        ShowStartupMessage(imageMessage);
        return false;
    }
    if (QuitRequested()) return false;
    app.sheets.Adopt(std::move(images), true);
    if (!LoadSounds(app.sounds, ShowStartupMessage) || QuitRequested()) return false;
    if (!texts) return Fail("cannot make the text format");
    app.device = std::make_unique<SoftwareDevice>(app.sheets, app.textFormat);
    app.device->SetWaitForSheets(false);  // a new density's sheets are made off the frame
    app.presenter =
        std::make_unique<SdlPresenter>([&app] { return CreateWindowRenderer(app.window); });
    app.play = std::make_unique<PlaySession>(app.rules, app.sounds, app.device.get(),
                                             *app.presenter, MillisecondClock, WindowTexts());
    app.loop = &app.play->Loop();
    std::string error;
    const auto refuse = [&app, &error] {
        std::fprintf(stderr, "gryvel: %s\n", error.c_str());
        app.exitCode = 1;
        return false;
    };
    if (!app.options.replayPath.empty() &&
        !app.play->Replay(app.options.replayPath, ScriptPlayer::Window, error)) {
        return refuse();
    }
    app.window = CreateMainWindow(app.rules);
    if (app.window == nullptr) return Fail("cannot open the window");
    app.windowId = SDL_GetWindowID(app.window);
    // The recording is made once there is a window to play in, so that a start that fails
    // leaves no file behind.
    if (!app.options.recordPath.empty() && !app.play->Record(app.options.recordPath, error)) {
        return refuse();
    }

    // Pads are welcome but not needed: without the subsystem the keyboard still plays.
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        std::fprintf(stderr, "gryvel: no game controllers: %s\n", SDL_GetError());
    }
    app.gamepads = std::make_unique<Gamepads>(app.play->Keys());
    GuardWindowAgainstDestruction(app.window);
    if (app.hooks.paintDelayMs > 0) {
        const Uint32 delay = static_cast<Uint32>(app.hooks.paintDelayMs);
        const long steps = app.hooks.paintDelaySteps;
        StepLoop* loop = app.loop;
        app.loop->SetAfterGameStep([delay, steps, loop] {
            if (steps == 0 || loop->Steps() <= steps) SDL_Delay(delay);
        });
    }
    if (app.hooks.governorFrames > 0) {
        app.governor =
            DensityGovernor(kStepPeriodMs, app.hooks.governorFrames, app.hooks.governorFrames);
    }

    SetWindowIcon(app.window);
    const std::string settingsPath = SettingsPath();
    app.controls = std::make_unique<DesktopControls>(app.window, *app.play, *app.device,
                                                     LoadSettings(settingsPath), settingsPath,
                                                     app.options.fullscreen);

    // The first frame is drawn, and the device resources made, before the clock starts.
    app.shownAsked = app.mapAskedAgain = SDL_GetTicks();
    app.shown = ShowMainWindow(app.window, kFirstMapWaitMs);
    if (app.shown) FitMainWindow(app.window);  // with the frame the window manager gave it
    if (!app.shown) DebugTrace("window not shown after %d ms; playing on", kFirstMapWaitMs);
    app.controls->Apply();
    app.play->StartSound();  // the window's sound plays from the first step
    app.Paint();
    app.PrepareTextsForDensity();
    app.timer = std::make_unique<FrameTimer>(MillisecondClock, [&app] { app.Invalidate(); });
    app.timer->Start();
    app.timer->SetLastTickTime(MillisecondClock());
    return true;
}

// The event loop until the window closes, on the main thread alone: it waits for events until
// the clock's next tick is due (or a fullscreen request wants checking), handles every event
// waiting, ticks the clock when due, and paints last: piled-up invalidations give one paint.
void RunLoop(WindowApp& app) {
    WindowEvents events;
    while (!events.quit) {
        std::uint32_t waitMs = app.timer->MsUntilDue();
        const int checkInMs = app.controls->CheckFullscreen(SDL_GetTicks());
        if (checkInMs >= 0) waitMs = std::min(waitMs, static_cast<std::uint32_t>(checkInMs));
        SDL_Event event;
        if (SDL_WaitEventTimeout(&event, static_cast<int>(waitMs))) {
            do {
                WindowProc(event, app.windowId, *app.play, events);
                app.gamepads->HandleEvent(event);
                app.controls->HandleEvent(event, events);
            } while (SDL_PollEvent(&event));
        }
        if (app.gamepads->TakePauseRequest()) app.play->Command(SessionCommand::Pause);
        if (events.deviceLost) {
            app.presenter->MarkDeviceLost();
            events.deviceLost = false;
        }
        if (events.quit || app.cannotDraw || WindowWasDestroyed()) break;
        // An inactive window and the player's pause hold the steps; the clock's time moves on.
        app.timer->TickIfDue(app.play->StepsHeld());
        app.KeepAskingToShow(SDL_GetTicks());
        if (app.shown) RefitOnNewFrame(app.window, app.frame);
        if (app.invalidation.TakePending() || events.paintRequested) {
            events.paintRequested = false;
            app.Paint();
            app.PrepareTextsForDensity();
        }
    }
}

// Shutdown in its fixed order: the recording, the pads, the device, the images, the text
// format, the window, the sounds and SDL.
void ShutDown(WindowApp& app) {
    std::string error;
    if (!app.play->FinishRecording(error)) {
        std::fprintf(stderr, "gryvel: %s\n", error.c_str());
        app.exitCode = 1;
    }
    app.gamepads->CloseAll();
    app.loop->Discard();
    app.sheets.Clear();
    app.textFormat.Release();
    SDL_DestroyWindow(app.window);
    app.sounds.Shutdown();
    SDL_Quit();
}

}  // namespace

int RunGame(RuleSet rules, const CommandLine& options) {
    WindowApp app(rules, options);
    if (!StartUp(app)) return app.exitCode;
    RunLoop(app);
    ShutDown(app);
    return app.exitCode;
}

int GameMain(RuleSet rules, int argc, const char* const* argv) {
    const CommandLine options = ParseCommandLine(argc, argv);
    const std::string program = GameProgram(rules);
    if (options.help) {
        std::fputs(HelpText(rules).c_str(), stdout);
        return 0;
    }
    if (options.version) {
        std::printf("%s %s\n", program.c_str(), GRYVEL_VERSION);
        return 0;
    }
    if (!options.error.empty()) {
        std::fprintf(stderr, "%s: %s (see %s --help)\n", program.c_str(), options.error.c_str(),
                     program.c_str());
        return 2;
    }
    return RunGame(rules, options);
}
