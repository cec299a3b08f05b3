/*
 * Keeps one entry per open SDL game controller, keyed by its joystick instance id, each with a
 * PadKeys that feeds the shared InputSources under that same id. HandleEvent opens pads as they
 * are added and closes them as they are removed. On every button or axis event it re-reads the
 * whole pad through Refresh rather than decoding the single event. The Start button sets a flag
 * that TakePauseRequest hands out once. CloseAll, also run by the destructor, must come before SDL
 * shuts down.
 */
#include "app/gamepads.h"

#include "base/debug_trace.h"

Gamepads::~Gamepads() {
    CloseAll();
}

void Gamepads::CloseAll() {
    for (auto& [id, pad] : open_) {
        SDL_GameControllerClose(pad.controller);
        // Forgetting the source lifts every key this pad still held, unless another source holds
        // it.
        input_.Forget(id);
    }
    open_.clear();
}

bool Gamepads::TakePauseRequest() {
    const bool requested = pauseRequested_;
    pauseRequested_ = false;
    return requested;
}

void Gamepads::HandleEvent(const SDL_Event& event) {
    switch (event.type) {
        case SDL_CONTROLLERDEVICEADDED:
            // For an added event, which is a device index; the instance id used as the map key is
            // read from the opened controller.
            if (SDL_GameController* controller = SDL_GameControllerOpen(event.cdevice.which)) {
                const SDL_JoystickID id =
                    SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
                if (open_.count(id) != 0) {  // already open: SDL reports pads found at start too
                    SDL_GameControllerClose(controller);
                    break;
                }
                open_.emplace(id, Pad{controller, PadKeys(input_, id)});
                DebugTrace("pad added: %s", SDL_GameControllerName(controller));
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED: {
            // For a removed event, which is already the instance id, so it matches the map key
            // directly.
            const auto gone = open_.find(event.cdevice.which);
            if (gone != open_.end()) {
                SDL_GameControllerClose(gone->second.controller);
                open_.erase(gone);
                input_.Forget(event.cdevice.which);
                DebugTrace("pad removed");
            }
            break;
        }
        case SDL_CONTROLLERBUTTONDOWN:
            // Start also falls through, so the press still refreshes the pad's keys.
            if (event.cbutton.button == SDL_CONTROLLER_BUTTON_START) pauseRequested_ = true;
            [[fallthrough]];
        case SDL_CONTROLLERBUTTONUP:
        case SDL_CONTROLLERAXISMOTION: {
            const SDL_JoystickID id =
                event.type == SDL_CONTROLLERAXISMOTION ? event.caxis.which : event.cbutton.which;
            const auto pad = open_.find(id);
            if (pad != open_.end()) Refresh(pad->second);
            break;
        }
        default:
            break;
    }
}

// Reads the pad afresh and sends what changed.
void Gamepads::Refresh(Pad& pad) {
    SDL_GameController* controller = pad.controller;
    const auto button = [controller](SDL_GameControllerButton b) {
        return SDL_GameControllerGetButton(controller, b) != 0;
    };
    PadReading reading;
    reading.up = button(SDL_CONTROLLER_BUTTON_DPAD_UP);
    reading.down = button(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    reading.left = button(SDL_CONTROLLER_BUTTON_DPAD_LEFT);
    reading.right = button(SDL_CONTROLLER_BUTTON_DPAD_RIGHT);
    reading.south = button(SDL_CONTROLLER_BUTTON_A);
    reading.east = button(SDL_CONTROLLER_BUTTON_B);
    reading.stickX = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTX);
    reading.stickY = SDL_GameControllerGetAxis(controller, SDL_CONTROLLER_AXIS_LEFTY);
    // The whole reading goes in each time; which keys changed is left to PadKeys.
    pad.keys.Apply(KeysOf(reading));
}
