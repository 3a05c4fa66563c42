// The simple looping spawner: each wave is one template placed `count`
// times at random spawn points, `rate` per second; when none is left it
// counts down to the next wave, and after the last it starts over.
#pragma once

#include <string>
#include <vector>

#include "game/waves/spawn_rules.h"
#include "platform/core/component.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"

class WaveSpawner : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "WaveSpawner";
  static void describe(cs::Describe<WaveSpawner>& d);

  using SpawnState = waves::SpawnState;

  struct Wave {
    std::string name;
    cs::TemplateRef enemy;
    int count = 0;
    float rate = 1;  // enemies per second
    static void describe(cs::RecordDescribe<Wave>& d);
  };

  std::vector<Wave> waves;
  std::vector<cs::ObjectRef> spawnPoints;
  float timeBetweenWaves = 5;

  cs::Routine SpawnWave(const Wave& w);
  void SpawnEnemy(const cs::TemplateRef& enemy);
  bool EnemyIsAlive();
  void WaveCompleted();

  void onStart() override;
  void onFrame() override;

  SpawnState currentState() const { return state; }

 private:
  int nextWave = 0;
  float waveCountdown = 0;
  float searchCountdown = waves::kSearchPeriod;
  SpawnState state = SpawnState::COUNTING;
};
