// A Tiled map (with the game's tilesets beside it): converted, loaded, played.
#include "fuzz_world.h"
#include "platform/scenes/loader.h"
#include "platform/tiled/tiled_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto j = fuzz::parse(data, size);
  if (!j) return 0;
  fuzz::World& w = fuzz::World::get();
  w.engine->clearScene();
  const std::string file = (w.assets->root() / "scenes" / "fuzz.tmj").string();
  std::string error;
  auto scene = cs::tiledMapToScene(*j, file, *w.assets, error, &w.types);
  if (scene && cs::loadScene(*w.engine, *scene, file, error)) w.play();
  w.engine->clearScene();
  w.log.clear();
  return 0;
}
