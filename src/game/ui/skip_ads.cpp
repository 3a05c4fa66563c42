/*
 * Swaps two panels when SkipAdds runs, skipping an unset one, and leaves the time scale and the
 * stored coins alone.
 */
#include "game/ui/skip_ads.h"

#include "platform/core/game_object.h"

void SkipAds::describe(cs::Describe<SkipAds>& d) {
  d.field("GameOverCanvas", &SkipAds::GameOverCanvas).field("AdsCanvas", &SkipAds::AdsCanvas).op("SkipAdds", &SkipAds::SkipAdds);
}

void SkipAds::SkipAdds() {
  if (cs::GameObject* o = GameOverCanvas.get()) o->setActive(true);
  if (cs::GameObject* o = AdsCanvas.get()) o->setActive(false);
}
