#include <SDL.h>
#include <gtest/gtest.h>

#include "app/input_sources.h"
#include "app/key_mapping.h"
#include "app/window_proc.h"
#include "game/input/keyboard.h"

namespace {

constexpr Uint32 kWindow = 7;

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

TEST(KeyMapping, GameKeysGetTheirVirtualKeyCodes) {
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_LEFT, KMOD_NONE), 37);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_UP, KMOD_NONE), 38);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_RIGHT, KMOD_NONE), 39);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_DOWN, KMOD_NONE), 40);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_SPACE, KMOD_NONE), 32);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_SPACE, KMOD_LSHIFT), 32);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_a, KMOD_NONE), 'A');
}

TEST(KeyMapping, SystemKeysNeverReachTheTables) {
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_SPACE, KMOD_LALT), -1);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_LEFT, KMOD_RALT), -1);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_F10, KMOD_NONE), -1);
    EXPECT_EQ(VirtualKeyFromSdl(SDLK_AUDIOPLAY, KMOD_NONE), -1);
}

// A key let go while Alt is down still goes up, and Alt+Enter (fullscreen) presses nothing.
TEST(WindowProc, AKeyUpReleasesWhatItsKeyDownPressedWhateverTheModifiers) {
    InputSources keys;
    WindowEvents out;
    WindowProc(Key(SDL_KEYDOWN, SDLK_RIGHT), kWindow, keys, out);
    WindowProc(Key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT), kWindow, keys, out);
    WindowProc(Key(SDL_KEYUP, SDLK_RIGHT, KMOD_LALT), kWindow, keys, out);
    WindowProc(Key(SDL_KEYUP, SDLK_LALT), kWindow, keys, out);
    EXPECT_EQ(keys.Held(kVkRight), false);

    WindowProc(Key(SDL_KEYDOWN, SDLK_LALT, KMOD_LALT), kWindow, keys, out);
    WindowProc(Key(SDL_KEYDOWN, SDLK_RETURN, KMOD_LALT), kWindow, keys, out);
    for (int code = 0; code < kKeyCodes; ++code) EXPECT_EQ(keys.Held(code), false) << code;
    WindowProc(Key(SDL_KEYUP, SDLK_RETURN, KMOD_LALT), kWindow, keys, out);
    WindowProc(Key(SDL_KEYUP, SDLK_LALT), kWindow, keys, out);
    EXPECT_EQ(VirtualKeyOfRelease(SDLK_F10), -1);
}

TEST(WindowProc, KeysFocusPaintsAndClose) {
    InputSources keys;
    KeyLatches latches{};
    WindowEvents out;
    WindowProc(Key(SDL_KEYDOWN, SDLK_SPACE), kWindow, keys, out);
    WindowProc(Key(SDL_KEYDOWN, SDLK_SPACE, KMOD_NONE, 1), kWindow, keys, out);  // auto-repeat
    EXPECT_EQ(keys.Held(kVkSpace), true);
    const StepInput pressed = keys.TakeStep();
    EXPECT_EQ(KeyPressedOnce(latches, pressed, kVkSpace), 1);
    WindowProc(Key(SDL_KEYUP, SDLK_SPACE), kWindow, keys, out);
    EXPECT_EQ(keys.Held(kVkSpace), false);
    ApplyKeyReleases(latches, keys.TakeStep());  // the next step sees the release
    EXPECT_EQ(latches.latched[kVkSpace], 0);
    WindowProc(Key(SDL_KEYDOWN, SDLK_LEFT, KMOD_LALT), kWindow, keys, out);
    EXPECT_EQ(keys.Held(kVkLeft), false);

    WindowProc(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), kWindow, keys, out);
    EXPECT_TRUE(out.inactive);
    WindowProc(WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), kWindow, keys, out);
    EXPECT_FALSE(out.inactive);
    WindowProc(WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST, kWindow + 1), kWindow, keys, out);
    EXPECT_FALSE(out.inactive);  // another window's focus is not ours

    EXPECT_FALSE(out.paintRequested);
    WindowProc(WindowEvent(SDL_WINDOWEVENT_EXPOSED), kWindow, keys, out);
    EXPECT_TRUE(out.paintRequested);

    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    WindowProc(reset, kWindow, keys, out);
    EXPECT_TRUE(out.deviceLost);

    EXPECT_FALSE(out.quit);
    WindowProc(WindowEvent(SDL_WINDOWEVENT_CLOSE), kWindow, keys, out);
    EXPECT_TRUE(out.quit);
}

}  // namespace
