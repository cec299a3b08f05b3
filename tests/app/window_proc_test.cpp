/*
 * Tests that SDL events passed through WindowProc reach a play session and the WindowEvents flags:
 * game keys become held virtual keys, Alt-held and system keys press nothing, auto-repeat neither
 * presses again nor repeats commands, focus holds or resumes the steps, and expose, device reset
 * and close each set their flag. TestWindow owns the session and its null sound and headless
 * presenter, and the Key and WindowEvent helpers build zeroed events carrying the id that Send
 * hands to WindowProc as this window's.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/key_mapping.h"
#include "app/window_proc.h"
#include "game/input/keyboard.h"
#include "session/play_session.h"
#include "sound/null_sound_output.h"

namespace {

// The id every built event carries and that Send names as this window's; a focus event with
// kWindow + 1 must leave the session alone.
constexpr Uint32 kWindow = 7;

// A play session with nothing to draw with or play on, for the window's events to reach.
struct TestWindow {
    // Members are built in declaration order, so sound and presenter exist before the session
    // takes them and keys binds only after the session is built.
    NullSoundOutput sound;
    HeadlessPresenter presenter{1.0f};
    PlaySession session{RuleSet::LockOn,   sound,
                        nullptr,           presenter,
                        [] { return 0u; }, SessionTexts{"P: resume", ""}};
    InputSources& keys = session.Keys();
    WindowEvents out;

    // out is never reset, so each flag stays set across later sends and a test reads what any
    // earlier event raised.
    void Send(const SDL_Event& event) { WindowProc(event, kWindow, session, out); }
};

// A repeat above 0 marks the event as SDL auto-repeat.
SDL_Event Key(Uint32 type, SDL_Keycode key, Uint16 modifiers = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = kWindow;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    event.key.keysym.mod = modifiers;
    return event;
}

SDL_Event WindowEvent(Uint8 what, Uint32 window = kWindow) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = what;
    return event;
}

// Arrows map to 37 to 40, space to 32 even with Shift, and letters to their uppercase character.
TEST(KeyMapping, GameKeysGetTheirVirtualKeyCodes) {
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_LEFT, KMOD_NONE), 37);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_UP, KMOD_NONE), 38);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_RIGHT, KMOD_NONE), 39);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_DOWN, KMOD_NONE), 40);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_SPACE, KMOD_NONE), 32);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_SPACE, KMOD_LSHIFT), 32);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_a, KMOD_NONE), 'A');
}

// -1 means no virtual key: Alt with any key, F10 and media keys are all dropped.
TEST(KeyMapping, SystemKeysNeverReachTheTables) {
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_SPACE, KMOD_LALT), -1);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_LEFT, KMOD_RALT), -1);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_F10, KMOD_NONE), -1);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_AUDIOPLAY, KMOD_NONE), -1);
}

// A key let go while Alt is down still goes up, and Alt+Enter (fullscreen) presses nothing.
TEST(WindowProc, AKeyUpReleasesWhatItsKeyDownPressedWhateverTheModifiers) {
    TestWindow window;
    InputSources& keys = window.keys;
    window.Send(Key(SDL_KEYDOWN, SDLK_RIGHT));
    window.Send(Key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT));
    // Right was pressed before Alt, so its release under Alt must still clear it.
    window.Send(Key(SDL_KEYUP, SDLK_RIGHT, KMOD_LALT));
    window.Send(Key(SDL_KEYUP, SDLK_LALT));
    EXPECT_EQ(keys.Held(kVkRight), false);

    window.Send(Key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT));
    window.Send(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT));
    // Every code from 0 to kKeyCodes - 1 is checked, so Alt+Enter leaves no key held.
    for (int code = 0; code < kKeyCodes; ++code) EXPECT_EQ(keys.Held(code), false) << code;
    window.Send(Key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT));
    window.Send(Key(SDL_KEYUP, SDLK_LALT));
    EXPECT_EQ(VirtualKeyOfRelease(SDLK_F10), -1);
}

TEST(WindowProc, KeysFocusPaintsAndClose) {
    TestWindow window;
    InputSources& keys = window.keys;
    WindowEvents& out = window.out;
    KeyLatches latches{};
    window.Send(Key(SDL_KEYDOWN, SDLK_SPACE));
    window.Send(Key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1));  // auto-repeat
    EXPECT_EQ(keys.Held(kVkSpace), true);
    // TakeStep hands the step what was pressed since the last take, and the latch lets
    // KeyPressedOnce count the press once.
    const StepInput pressed = keys.TakeStep();
    EXPECT_EQ(KeyPressedOnce(latches, pressed, kVkSpace), 1);
    window.Send(Key(SDL_KEYUP, SDLK_SPACE));
    EXPECT_EQ(keys.Held(kVkSpace), false);
    ApplyKeyReleases(latches, keys.TakeStep());  // the next step sees the release
    EXPECT_EQ(latches.latched[kVkSpace], 0);
    // With Alt down the mapping gives -1, so Left is never held.
    window.Send(Key(SDL_KEYDOWN, SDLK_LEFT, KMOD_LALT));
    EXPECT_EQ(keys.Held(kVkLeft), false);

    window.Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_TRUE(window.session.StepsHeld());
    window.Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED));
    EXPECT_FALSE(window.session.StepsHeld());
    window.Send(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, kWindow + 1));
    EXPECT_FALSE(window.session.StepsHeld());  // another window's focus is not ours

    EXPECT_FALSE(out.paintRequested);
    window.Send(WindowEvent(SDL_WINDOWEVENT_EXPOSED));
    EXPECT_TRUE(out.paintRequested);

    // A render device reset names no window, yet still sets deviceLost.
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    window.Send(reset);
    EXPECT_TRUE(out.deviceLost);

    EXPECT_FALSE(out.quit);
    window.Send(WindowEvent(SDL_WINDOWEVENT_CLOSE));
    EXPECT_TRUE(out.quit);
}

// The commands' keys reach the session once per press: a held P's auto-repeat does not flip the
// pause, and Q quits only while paused.
TEST(WindowProc, CommandKeysIgnoreAutoRepeatAndQQuitsOnlyWhilePaused) {
    TestWindow window;
    window.Send(Key(SDL_KEYDOWN, SDLK_q));
    EXPECT_FALSE(window.out.quit);
    window.Send(Key(SDL_KEYDOWN, SDLK_p));
    // One press and 15 repeats make 16 events; were each to flip the pause, the session would end
    // unpaused.
    for (int repeat = 0; repeat < 15; ++repeat) window.Send(Key(SDL_KEYDOWN, SDLK_p, KMOD_NONE, 1));
    window.Send(Key(SDL_KEYUP, SDLK_p));
    EXPECT_TRUE(window.session.Paused());
    EXPECT_TRUE(window.sound.paused);
    window.Send(Key(SDL_KEYDOWN, SDLK_MINUS));
    // The repeat must not lower the volume again, so 90 is the level after a single press.
    window.Send(Key(SDL_KEYDOWN, SDLK_MINUS, KMOD_NONE, 1));
    EXPECT_EQ(window.session.CurrentVolume().level, 90);
    window.Send(Key(SDL_KEYDOWN, SDLK_q));
    EXPECT_TRUE(window.out.quit);
}

}  // namespace
