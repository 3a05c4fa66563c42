// A replay of input events.
#include "fuzz_world.h"
#include "platform/headless/replay.h"

// Loads the input as a replay through a scratch file and describes its events only when the load
// succeeds.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const auto file = fuzz::writeScratch("replay.json", data, size);
  std::vector<cs::ReplayEvent> events;
  std::string error;
  if (cs::loadReplayFile(file.string(), events, error))
    for (const cs::ReplayEvent& e : events) (void)cs::describeEvent(e);
  return 0;
}
