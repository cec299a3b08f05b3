#pragma once
// How densely and in how many bands a frame may be drawn: read by the device, the window's
// presenter and governor, and the runner's options.

// Device pixels per game pixel. Above 4 a frame would outgrow any screen the game meets.
inline constexpr float kMinDensity = 1.0f;
inline constexpr float kMaxDensity = 4.0f;

// Horizontal bands drawn side by side; more than the machine's cores gains nothing.
inline constexpr int kMinBands = 1;
inline constexpr int kMaxBands = 8;
