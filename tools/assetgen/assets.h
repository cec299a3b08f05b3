#pragma once
// The asset generator's parts: each writes its files under the output folder.

#include <string>

struct RenderedArt;

// images/jiki1.png (scale 1) or jiki1@2x.png (scale 2): every sprite at the rectangle the game
// reads it from, times the scale.
bool WriteSpriteSheet(const RenderedArt& art, const std::string& path, int scale);
// images/back01.png or back01@2x.png: the two scrolling layers and the cover picture.
bool WriteBackground(const RenderedArt& art, const std::string& path, int scale);
// The three music tracks and three effects, each at the path under `root` the game reads it
// from (sound/*.mp3).
bool WriteSounds(const std::string& root);
// icons/hicolor/NxN/apps/gryvel.png: the desktop icon, drawn from the finished 2x sprite sheet.
bool WriteIcons(const std::string& spriteSheet2xPath, const std::string& iconFolder);
