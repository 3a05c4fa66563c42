// The art generator's pieces: one function per sprite sheet, one for the
// sounds, and the colours and drawing helpers the sheets share.
#pragma once

#include "canvas.h"
#include "sheet.h"

#include <filesystem>

namespace artgen {

// Shared palette: one dark rim colour keeps every sprite in the same style.
constexpr Rgba kInk{46, 28, 34};
constexpr Rgba kWhite{255, 255, 255};
constexpr Rgba kGold{250, 196, 46};
constexpr Rgba kGoldDark{206, 132, 24};
constexpr Rgba kGoldLight{255, 238, 140};
constexpr Rgba kHeart{232, 54, 76};

constexpr float kPi = 3.14159265f;

// A part drawn on its own layer gets the ink rim, then goes onto the sprite.
inline void rimmed(Canvas& onto, Canvas& layer) {
  layer.outline(kInk);
  onto.blit(layer, 0, 0);
}

// Quadratic curve drawn as a chain of capsules, thickness going r0 -> r1.
void curve(Canvas& c, Pt p0, Pt p1, Pt p2, float r0, float r1, Rgba col);

// Shapes shared by the world sprites and the UI icons, scaled to size px.
void drawCoinFace(Canvas& c, float cx, float cy, float rx, float ry, bool edgeOn);
void drawHeart(Canvas& c, float cx, float cy, float size, Rgba body);

Sheet makeHeroSheet();
Sheet makeTilesSheet();
Sheet makeItemsSheet();
Sheet makeEnemiesSheet();
Sheet makeShotsSheet();
Sheet makeBackgroundSheet();
Sheet makeUiSheet();
// The second world's ground: snow and ice, sand, dungeon stone.
Sheet makeWorldTilesSheet();
// The second world's parallax strips, one pair per place.
Sheet makeWorldBackdropSheet();
// The first world's jungle and mushroom ground, and their parallax strips.
Sheet makeWorldOneTilesSheet();
Sheet makeWorldOneBackdropSheet();
Sheet makeAttackersSheet();

// Writes every sound effect as 22050 Hz mono 16-bit WAV into dir.
void writeSounds(const std::filesystem::path& dir);
// Platforms and flyers: their sheets, and their sound effects (same format).
Sheet makePlatformsSheet();
Sheet makeFlyersSheet();
void writeCastSounds(const std::filesystem::path& dir);
// Writes the attackers' and shooters' sound effects, same format, into dir.
void writeAttackerSounds(const std::filesystem::path& dir);
// The boss arena's portcullis, and the rumble it makes as it opens.
Sheet makeArenaSheet();
// The sky raft the hero flies with the stick.
Sheet makeRaftSheet();
void writeArenaSounds(const std::filesystem::path& dir);
// Writes the music loop (theme.wav, same format) into dir.
void writeMusic(const std::filesystem::path& dir);
// The eight place themes of the music switcher (intro, grassland, jungle,
// mushroom, desert, ice-land, dungeon, boss).
void writeThemes(const std::filesystem::path& dir);

}  // namespace artgen
