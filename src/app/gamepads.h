#pragma once
// Game controllers through SDL: opened as they are plugged in (or found at start), closed as
// they go. Each pad is its own input source; its Start button asks for a pause.

#include <SDL.h>

#include <map>

#include "session/input_sources.h"
#include "session/pad_keys.h"

class Gamepads {
  public:
    explicit Gamepads(InputSources& input) : input_(input) {}
    ~Gamepads();
    Gamepads(const Gamepads&) = delete;
    Gamepads& operator=(const Gamepads&) = delete;

    // Controller events change the keys; others are ignored.
    void HandleEvent(const SDL_Event& event);
    // Closes every pad (before SDL shuts down); their keys are let go.
    void CloseAll();
    int Count() const { return static_cast<int>(open_.size()); }
    // True once after a Start button was pressed.
    bool TakePauseRequest();

  private:
    struct Pad {
        SDL_GameController* controller;
        PadKeys keys;
    };
    void Refresh(Pad& pad);

    InputSources& input_;
    std::map<SDL_JoystickID, Pad> open_;
    bool pauseRequested_ = false;
};
