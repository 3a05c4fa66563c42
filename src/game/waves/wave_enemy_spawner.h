// A spawner object a wave places: it emits its enemy template NoOfEnemies
// times, repeatTime apart, the first at once. Every wave completed before it
// started adds to its stream (GameCanvasManager.Additive). It stays in the
// scene after its last enemy.
#pragma once

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class WaveEnemySpawner : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "WaveEnemySpawner";
  static void describe(cs::Describe<WaveEnemySpawner>& d);

  cs::TemplateRef Enemy;
  float repeatTime = 0;
  int NoOfEnemies = 0;

  // Emits one enemy and calls itself again until the stream is done.
  void Spawner();

  void onStart() override;

 private:
  int count = 0;  // emitted so far
};

// A spawner kind that level data may name; it does nothing.
class WaveDoubleEnemySpawner : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "WaveDoubleEnemySpawner";
  static void describe(cs::Describe<WaveDoubleEnemySpawner>&) {}
};
