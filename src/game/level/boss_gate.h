// The gate of a boss arena: it holds the way to the goal shut while the boss
// it guards lives. Once the boss is gone it rumbles and slides up out of the
// way over a moment, and stays open. A hero who dies and comes back finds it
// as it was: shut while the boss stands, open once it fell.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"

class BossGate : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "BossGate";
  static void describe(cs::Describe<BossGate>& d);

  cs::ObjectRef boss;         // the enemy whose death opens the gate
  float riseHeight = 4;       // units the gate slides up when it opens
  float riseSeconds = 1.2f;   // game time the slide takes
  cs::TemplateRef openEffect; // dust at the gate's foot as it starts to rise

  bool opened() const { return opened_; }

  cs::DataCheck checkData() const override;
  void onStart() override;
  void onFrame() override;

 private:
  void open();

  bool opened_ = false;
  bool settled_ = false;  // fully up
  float risen_ = 0;  // seconds of the slide done
  cs::Vec3 shutAt_;
};
