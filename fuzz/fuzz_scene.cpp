// A scene file: built, then played for a few frames.
#include "fuzz_world.h"
#include "platform/scenes/loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto j = fuzz::parse(data, size);
  if (!j) return 0;
  fuzz::World& w = fuzz::World::get();
  w.engine->clearScene();
  std::string error;
  if (cs::loadScene(*w.engine, *j, "fuzz.json", error)) w.play();
  w.engine->clearScene();
  w.log.clear();
  return 0;
}
