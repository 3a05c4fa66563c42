// The player's options file: read, then written back; then the same bytes
// as the backup copy of a missing file.
#include "fuzz_world.h"
#include "platform/saves/player_options.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::writeScratch("options.json", data, size);
  cs::Log log;
  const cs::PlayerOptions o = cs::PlayerOptions::load(file, log);
  (void)o.actionsFor("Space");
  o.save(file, log);
  std::error_code ec;
  const auto clear = [&] {
    for (const auto& e : std::filesystem::directory_iterator(fuzz::scratch(), ec))
      if (e.path().filename().string().rfind("options.json", 0) == 0) std::filesystem::remove(e.path(), ec);
  };
  clear();
  // The same bytes as the backup copy of an options file that is gone.
  fuzz::writeScratch("options.json.bak", data, size);
  const cs::OptionsFileRead r = cs::PlayerOptions::read(file, log);
  if (r.writable) r.options.save(file, log);
  (void)cs::PlayerOptions::load(file, log);
  clear();
  return 0;
}
