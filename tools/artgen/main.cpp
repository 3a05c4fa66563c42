// Makes every picture, sound and font file the game ships, into the folder
// given on the command line (the repo's assets/). The output is committed;
// the game never runs this. Nothing here reads the clock or an unseeded
// random source, so two runs write byte-identical files.
#define SDL_MAIN_HANDLED
#include "art.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The UI text font is the system's DejaVu Sans, the HUD's pixel font Debian's
// DotGothic16, each shipped with its licence.
void copyFonts(const fs::path& dir) {
  const fs::path dejavu = "/usr/share/fonts/truetype/dejavu";
  const fs::path dotGothic = "/usr/share/fonts/truetype/dotgothic16";
  fs::create_directories(dir);
  const struct {
    fs::path from;
    const char* to;
    const char* package;
  } files[] = {
      {dejavu / "DejaVuSans.ttf", "DejaVuSans.ttf", "fonts-dejavu-core"},
      {dejavu / "DejaVuSans-Bold.ttf", "DejaVuSans-Bold.ttf", "fonts-dejavu-core"},
      {"/usr/share/doc/fonts-dejavu-core/copyright", "LICENSE-DejaVu.txt", "fonts-dejavu-core"},
      {dotGothic / "DotGothic16-Regular.ttf", "DotGothic16-Regular.ttf", "fonts-dotgothic16"},
      {"/usr/share/doc/fonts-dotgothic16/copyright", "LICENSE-DotGothic16.txt", "fonts-dotgothic16"},
  };
  for (const auto& [from, to, package] : files) {
    if (!fs::exists(from)) {
      std::fprintf(stderr, "artgen: %s is missing (install %s); fonts left as they are\n", from.string().c_str(),
                   package);
      continue;
    }
    fs::copy_file(from, dir / to, fs::copy_options::overwrite_existing);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s ASSETS_DIR\n", argv[0]);
    return 2;
  }
  const fs::path out = argv[1];
  SDL_SetMainReady();
  if ((IMG_Init(IMG_INIT_PNG) & IMG_INIT_PNG) == 0) std::fprintf(stderr, "artgen: IMG_Init: %s\n", IMG_GetError());
  try {
    using MakeSheet = artgen::Sheet (*)();
    const MakeSheet sheets[] = {
        artgen::makeHeroSheet,    artgen::makeTilesSheet,      artgen::makeItemsSheet, artgen::makeEnemiesSheet,
        artgen::makeShotsSheet,   artgen::makeBackgroundSheet, artgen::makeUiSheet,    artgen::makeWorldTilesSheet, artgen::makeWorldBackdropSheet,
        artgen::makePlatformsSheet, artgen::makeFlyersSheet, artgen::makeAttackersSheet,
        artgen::makeWorldOneTilesSheet, artgen::makeWorldOneBackdropSheet,
        artgen::makeArenaSheet,
        artgen::makeRaftSheet,
    };
    for (MakeSheet make : sheets) make().write(out / "pictures");
    artgen::writeSounds(out / "sounds");
    artgen::writeCastSounds(out / "sounds");
    artgen::writeAttackerSounds(out / "sounds");
    artgen::writeArenaSounds(out / "sounds");
    artgen::writeMusic(out / "music");
    artgen::writeThemes(out / "music");
    copyFonts(out / "fonts");
  } catch (const std::exception& e) {
    std::fprintf(stderr, "artgen: %s\n", e.what());
    IMG_Quit();
    return 1;
  }
  IMG_Quit();
  std::printf("artgen: wrote %s\n", out.string().c_str());
  return 0;
}
