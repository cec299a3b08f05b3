#pragma once
// The craft and bits of wreckage of the sprite sheet as 3D models: one table entry a sprite,
// the model in POV-Ray's language, centred on the origin in its cell's pixels (x right, z up
// the field). The player's craft point up the field, the enemy's down it.

#include <string>
#include <vector>

#include "game/sprite_atlas.h"

struct ShipModel {
    const char* name;  // names the scene and its work files
    RectF cell;        // where the sprite goes on the sheet
    const char* model;
    // How high the craft flies over the ground, in 1x pixels: its shadow falls this far away
    // from the sun (0: no shadow, for wreckage and sparks).
    double altitude = 0;
    // A thin dark rim round the silhouette, so that a pale craft reads over pale clouds.
    bool outlined = false;
};

// Every modelled sprite: the fighter, an option, the enemy fighter, the thirteen large designs,
// the debris and the two sparks.
const std::vector<ShipModel>& ShipModels();

// The whole scene of one model, framed on its cell.
std::string ShipScene(const ShipModel& ship);
