#pragma once
// What every 3D scene of the game shares: the sun, the sky's fill light, the metals, paints and
// glows of the two sides, and the small parts every ship is built from (turrets, engines,
// lamps, hangars), in POV-Ray's language. One light for the ships, the ground and the cover:
// the sun stands high in the upper left of the field.
//
// Scene units are sheet pixels at 1x: x to the right, z up the field, y towards the viewer.

#include <string>

// The sun's direction, towards the light: upper left and high.
inline constexpr double kSunX = -0.55, kSunY = 1.0, kSunZ = 0.5;

// The preamble of every scene: version, lights, textures and part macros.
std::string HouseStyle();

// An orthographic camera looking straight down on the rectangle [left, right] x [bottom, top]
// of the x-z plane (z up the picture).
std::string TopDownCamera(double left, double right, double bottom, double top);
