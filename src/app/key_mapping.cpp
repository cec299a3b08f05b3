/*
 * Turns SDL keycodes into the virtual-key codes of the key tables, and into session commands.
 * VirtualKeyFromSdl only adds the Alt check and then defers to VirtualKeyOfRelease, so a key's
 * down and up always name the same code.
 */
#include "app/key_mapping.h"

#include "game/input/keyboard.h"

int VirtualKeyFromSdl(SDL_Keycode key, Uint16 modifiers) {
    // Any Alt chord is dropped on the way down; its release still maps through
    // VirtualKeyOfRelease.
    if ((modifiers & KMOD_ALT) != 0) return -1;
    return VirtualKeyOfRelease(key);
}

int VirtualKeyOfRelease(SDL_Keycode key) {
    if (key == SDLK_F10) return -1;
    switch (key) {
        case SDLK_LEFT:
            return kVkLeft;
        case SDLK_UP:
            return kVkUp;
        case SDLK_RIGHT:
            return kVkRight;
        case SDLK_DOWN:
            return kVkDown;
        case SDLK_SPACE:
            return kVkSpace;
        case SDLK_BACKSPACE:
            return 0x08;
        case SDLK_TAB:
            return 0x09;
        case SDLK_RETURN:
            return 0x0D;
        case SDLK_ESCAPE:
            return 0x1B;
        default:
            break;
    }
    // Letters come out as upper case: SDLK_c gives 'A' + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    // F3 gives 0x70 + 2. F10 falls between this range and the next one, and is also refused above.
    if (key >= SDLK_F1 && key <= SDLK_F9) return 0x70 + (key - SDLK_F1);
    if (key >= SDLK_F11 && key <= SDLK_F12) return 0x7A + (key - SDLK_F11);
    return -1;
}

// Leaves command untouched when it returns false.
bool SessionCommandOf(SDL_Keycode key, SessionCommand& command) {
    switch (key) {
        case SDLK_p:
        case SDLK_PAUSE:
        case SDLK_ESCAPE:
            command = SessionCommand::Pause;
            return true;
        case SDLK_F1:
            command = SessionCommand::Help;
            return true;
        case SDLK_q:
            command = SessionCommand::Quit;
            return true;
        case SDLK_m:
            command = SessionCommand::Mute;
            return true;
        case SDLK_MINUS:
        case SDLK_KP_MINUS:
            command = SessionCommand::VolumeDown;
            return true;
        case SDLK_PLUS:
        case SDLK_EQUALS:
        case SDLK_KP_PLUS:
            command = SessionCommand::VolumeUp;
            return true;
        default:
            return false;
    }
}
