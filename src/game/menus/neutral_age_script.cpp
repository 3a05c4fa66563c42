/*
 * Keeps the age in the settings store and reads it back for every change and display, so no copy
 * here can go stale. OnAgeSelect serves both as the check at creation and as the confirm action: a
 * stored 0 means not asked yet and keeps the panel open, anything else closes it.
 */
#include "game/menus/neutral_age_script.h"

#include <limits>
#include <string>

#include "game/core/store_keys.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"
#include "platform/stats/usage_statistics.h"

void neutralAgeScript::describe(cs::Describe<neutralAgeScript>& d) {
  d.field("ageText", &neutralAgeScript::ageText)
      .op("OnAgeSelect", &neutralAgeScript::OnAgeSelect)
      .op("PlusButton", &neutralAgeScript::PlusButton)
      .op("MinusButton", &neutralAgeScript::MinusButton)
      .op("UpdatePlayerAgeText", &neutralAgeScript::UpdatePlayerAgeText);
}

void neutralAgeScript::onCreate() { OnAgeSelect(); }

void neutralAgeScript::OnAgeSelect() {
  cs::SettingsStore& store = engine().store();
  const int age = store.getInt(kPlayerAge, kPlayerAgeDefault);
  if (age == 0) {
    // Storing 5 makes the next call, on confirm, take the other path: 5 is below 14, so statistics
    // go off and the panel closes.
    store.setInt(kPlayerAge, kFirstAge);
    UpdatePlayerAgeText();
    return;
  }
  // Any other stored value counts as chosen, a damaged negative one too.
  if (age < kYoungestForStats) {
    if (cs::UsageStatistics* stats = engine().services().stats) {
      stats->setDeviceStatistics(false);
      stats->setLimitUserTracking(true);
      stats->setEnabled(false);
    }
  }
  // From 14 up the statistics settings are left as they are.
  gameObject().setActive(false);
}

void neutralAgeScript::PlusButton() {
  cs::SettingsStore& store = engine().store();
  const int age = store.getInt(kPlayerAge, kPlayerAgeDefault);
  // At the largest int the age stays put, as adding 1 would overflow.
  if (age < std::numeric_limits<int>::max()) store.setInt(kPlayerAge, age + 1);
  UpdatePlayerAgeText();
}

void neutralAgeScript::MinusButton() {
  cs::SettingsStore& store = engine().store();
  const int age = store.getInt(kPlayerAge, kPlayerAgeDefault);
  // Stopping at 1 keeps the buttons from storing 0, which would bring the question back at the
  // next start.
  if (age > 1) store.setInt(kPlayerAge, age - 1);
  UpdatePlayerAgeText();
}

void neutralAgeScript::UpdatePlayerAgeText() {
  if (ageText) ageText->text = std::to_string(engine().store().getInt(kPlayerAge, kPlayerAgeDefault));
}
