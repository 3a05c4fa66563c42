// A Tiled map saved as XML (.tmx, the levels' own format) among the game's
// levels, so it may name their tilesets and object templates: read,
// converted, loaded, played.
#include "fuzz_world.h"
#include "platform/scenes/loader.h"
#include "platform/tiled/tiled_import.h"
#include "platform/tiled/tiled_xml.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::World& w = fuzz::World::get();
  w.engine->clearScene();
  const std::string file = (w.assets->root() / "scenes" / "fuzz.tmx").string();
  std::string error;
  auto map = cs::tiled::parseTiledText(file, std::string(fuzz::text(data, size)), error);
  if (map) {
    auto scene = cs::tiledMapToScene(*map, file, *w.assets, error, &w.types);
    if (scene && cs::loadScene(*w.engine, *scene, file, error)) w.play();
  }
  w.engine->clearScene();
  w.log.clear();
  return 0;
}
