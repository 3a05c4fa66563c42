// The player's options file: read, then written back.
#include "fuzz_world.h"
#include "platform/saves/player_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::writeScratch("options.json", data, size);
  cs::Log log;
  const cs::PlayerOptions o = cs::PlayerOptions::load(file, log);
  (void)o.actionsFor("Space");
  o.save(file, log);
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(fuzz::scratch(), ec))
    if (e.path().filename().string().rfind("options.json", 0) == 0) std::filesystem::remove(e.path(), ec);
  return 0;
}
