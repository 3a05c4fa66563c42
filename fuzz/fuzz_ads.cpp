// ads.json.
#include "fuzz_world.h"
#include "platform/ads/ads_config.h"

// Parses the input as ads configuration and drops the result, so only a crash counts.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  (void)cs::AdsConfig::parse(std::string(fuzz::text(data, size)), "ads.json", error);
  return 0;
}
