// A template: checked, cloned into the running game, played for a few frames.
#include "fuzz_world.h"
#include "platform/core/data_json.h"
#include "platform/scenes/loader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto j = fuzz::parse(data, size);
  if (!j) return 0;
  fuzz::World& w = fuzz::World::get();
  w.engine->clearScene();
  cs::TemplateRef t = w.assets->addTemplate("fuzz", cs::ownData(std::move(*j)), "templates/fuzz.json");
  std::string error;
  if (cs::validateTemplate(*w.engine, *t, error)) {
    const cs::Vec3 at{1, 2, 0};
    if (cs::buildTemplate(*w.engine, *t, nullptr, &at, nullptr)) w.play();
  }
  w.engine->clearScene();
  w.log.clear();
  return 0;
}
