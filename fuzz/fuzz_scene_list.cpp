// scenes.json.
#include "fuzz_world.h"
#include "platform/headless/headless_services.h"
#include "platform/scenes/scene_manager.h"
#include "platform/scenes/standard_systems.h"

// Loads the input as the scene list of a fresh engine, then looks every listed scene up again by
// its own name.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeScratch("scenes.json", data, size);
  cs::Log log;
  cs::SettingsStore store(log);
  cs::Assets assets(fuzz::scratch(), log);
  cs::Engine engine(fuzz::World::get().types, assets, store, log);
  cs::installStandardSystems(engine);
  cs::installHeadlessServices(engine);
  std::string error;
  // loadList takes no path, so the input reaches it through the directory given to Assets.
  if (engine.scenes().loadList(error))
    for (const cs::SceneEntry& e : engine.scenes().list()) (void)engine.scenes().byName(e.name);
  return 0;
}
