// physics.json: read, then a world with a falling box stepped under it.
#include "fuzz_world.h"
#include "platform/headless/headless_services.h"
#include "platform/scenes/loader.h"
#include "platform/scenes/standard_systems.h"

// Puts the input on disk as physics.json, builds a fresh engine over that scratch directory and
// steps a one-box scene three times at 1/60 s.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::writeScratch("physics.json", data, size);
  cs::Log log;
  cs::SettingsStore store(log);
  cs::Assets assets(fuzz::scratch(), log);
  // Only the type registry is shared between inputs; log, store, assets and engine are new each
  // run.
  cs::Engine engine(fuzz::World::get().types, assets, store, log);
  cs::installStandardSystems(engine);
  cs::installHeadlessServices(engine);
  const nlohmann::json scene = {
      {"objects", {{{"name", "Box"}, {"position", {0, 3}},
                    {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}}}}}}}};
  std::string error;
  // Settings refused with an error end the run here, before the scene is built.
  if (assets.physicsError().empty() && cs::loadScene(engine, scene, "fuzz.json", error))
    for (int i = 0; i < 3; ++i) engine.tick(1.0 / 60.0);
  return 0;
}
