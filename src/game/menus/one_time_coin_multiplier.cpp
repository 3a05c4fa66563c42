/*
 * Multiplies the saved coin balance a single time, with a stored flag to remember that it has been
 * done. Coins keeps the balance as read, before multiplication.
 */
#include "game/menus/one_time_coin_multiplier.h"

#include <cstdint>
#include <limits>

#include "game/core/store_keys.h"
#include "platform/core/engine.h"

void OneTimeCoinMultiplier::describe(cs::Describe<OneTimeCoinMultiplier>& d) {
  d.state("Coins", &OneTimeCoinMultiplier::Coins);
}

void OneTimeCoinMultiplier::onCreate() {
  cs::SettingsStore& store = engine().store();
  Coins = store.getInt(kCoinsReg, kCoinsRegDefault);
  if (store.getInt(kOneTimeMultiply, kOneTimeMultiplyDefault) == 0 && Coins != 0) {
    // A huge balance saturates instead of wrapping around.
    const int64_t tenfold = static_cast<int64_t>(Coins) * kFactor;
    const int64_t lo = std::numeric_limits<int32_t>::min(), hi = std::numeric_limits<int32_t>::max();
    store.setInt(kCoinsReg, static_cast<int32_t>(tenfold < lo ? lo : tenfold > hi ? hi : tenfold));
    engine().log().info("sucess");
  }
  // Set even when there were no coins, so a balance earned later is not multiplied.
  store.setInt(kOneTimeMultiply, 1);
}
