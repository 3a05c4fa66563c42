// A Tiled tileset file (.tsj), named by a small map that draws one tile of it.
#include "fuzz_world.h"
#include "platform/scenes/loader.h"
#include "platform/tiled/tiled_import.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::World& w = fuzz::World::get();
  // The Assets object is built on the first input and then kept for later ones. Its root is the
  // scratch folder, so scenes/ has to be created under it first.
  static std::unique_ptr<cs::Assets> assets;
  if (!assets) {
    std::filesystem::create_directories(fuzz::scratch() / "scenes");
    assets = std::make_unique<cs::Assets>(fuzz::scratch(), w.log);
  }
  fuzz::writeScratch("fuzz.tsj", data, size);
  // Tile ids count from firstgid 1, so cells 1 and 2 are the tileset's local tiles 0 and 1. The
  // source path climbs out of scenes/ to the file just written.
  const nlohmann::json map = {
      {"orientation", "orthogonal"}, {"tilewidth", 32}, {"tileheight", 32}, {"width", 2}, {"height", 1},
      {"tilesets", {{{"firstgid", 1}, {"source", "../fuzz.tsj"}}}},
      {"layers", {{{"type", "tilelayer"}, {"name", "Ground"}, {"width", 2}, {"height", 1}, {"data", {1, 2}}}}}};
  std::string error;
  (void)cs::tiledMapToScene(map, (fuzz::scratch() / "scenes" / "fuzz.tmj").string(), *assets, error, &w.types);
  w.log.clear();
  return 0;
}
