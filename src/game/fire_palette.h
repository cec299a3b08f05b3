#pragma once
// Every colour the game's glow lines are drawn in, 0xRRGGBB: the enemies' fire, the player's
// shots and the homing lasers. The near-twins are the game's own (two yellows, two cyans, two
// magentas) and stay distinct.

#include <cstdint>

namespace FirePalette {

// Enemy fire.
inline constexpr std::uint32_t kMagenta = 0xF000FF;      // rings, falling fans
inline constexpr std::uint32_t kMagentaBlue = 0xF00FFF;  // the middle pellet of the first ring
inline constexpr std::uint32_t kYellow = 0xFFFF00;       // rings, rising fans
inline constexpr std::uint32_t kGold = 0xFFF000;         // bolt volleys' outer pairs, small sweeps
inline constexpr std::uint32_t kPaleCyan = 0x0FFFFF;     // bolt volleys' inner pairs
inline constexpr std::uint32_t kCyan = 0x00FFFF;         // large enemies' sweeps
inline constexpr std::uint32_t kLaserBlue = 0x000AFF;    // the enemies' curving lasers

// The player's side.
inline constexpr std::uint32_t kShotGreen = 0x0FFF00;    // shots
inline constexpr std::uint32_t kHomingGreen = 0x00AA00;  // lock-on and option lasers
inline constexpr std::uint32_t kTieGreen = 0x00FF00;     // the line to a locked enemy

}  // namespace FirePalette
