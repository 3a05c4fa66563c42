// A coin that spins and is counted once when the hero enters it, then gone.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class SpinningCoin : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "SpinningCoin";
  static void describe(cs::Describe<SpinningCoin>& d);

  float spinSpeed = 180;     // design value: degrees per second
  cs::EventList onCollected; // calls set in level data
  static int collected;      // shared counter, dumped as "SpinningCoin.collected"

  void Collect();            // public operation, callable by name

  void onFrame() override;
  void onTriggerBegin(cs::Collider& other) override;

 private:
  bool taken_ = false;       // run-time state, shown in the dump
};
