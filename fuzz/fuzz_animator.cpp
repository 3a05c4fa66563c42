// An animation controller.
#include "fuzz_world.h"
#include "platform/animation/animator_data.h"
#include "platform/core/data_json.h"

// Builds animator data from input that parses as JSON, then asks each state with a sprite for its
// frame at the state's full length, the far edge of its time.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  auto j = fuzz::parse(data, size);
  if (!j) return 0;
  std::string error;
  if (auto a = cs::parseAnimatorData(cs::view(*j), "fuzz.json", error))
    for (const auto& s : a->states)
      if (s.sprite) (void)s.sprite->frameAt(s.length, s.loop);
  return 0;
}
