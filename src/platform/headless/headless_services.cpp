/*
 * Gives the engine its ads, statistics and options services for a run without a window; the
 * options also get the engine's log to write to.
 */
#include "platform/headless/headless_services.h"

#include <memory>

#include "platform/ads/replay_ads_service.h"
#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/saves/live_options.h"
#include "platform/stats/usage_statistics.h"

namespace cs {

void installHeadlessServices(Engine& engine) {
  Services& s = engine.services();
  s.setAds(std::make_shared<ReplayAdsService>());
  s.setStats(std::make_shared<LocalUsageStatistics>());
  s.setOptions(std::make_shared<LiveOptions>(engine.log()));
}

}  // namespace cs
