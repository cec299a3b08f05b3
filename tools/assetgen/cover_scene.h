#pragma once
// The cover picture as one 3D scene in the game's own world: the fighter climbing over the
// ground it flies over, a great enemy ship ahead of it in the haze, under the house sun.

#include <string>

// The whole scene, for a picture of 600 x 768 as the player sees it (any multiple of it).
std::string CoverScene();
