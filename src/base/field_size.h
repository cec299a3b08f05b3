#pragma once
// The playing field's size in game pixels: the window's client area at density 1, the width the
// scrolling layers and the cover are drawn across, the bottom the fighter starts above.

inline constexpr int kFieldWidth = 600;
inline constexpr int kFieldHeight = 720;
