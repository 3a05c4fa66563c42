// A wave level: authored waves played in order, each enemy placed after its
// wait at a point its rule picks. Between waves coins rain and every wave
// spawner's stream grows by two; after the last wave the goal tagged
// "VictoryFlag" fires and no wave comes again.
#pragma once

#include <string>
#include <vector>

#include "game/waves/spawn_rules.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "platform/ui/ui.h"

class SpawnManager : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "SpawnManager";
  static void describe(cs::Describe<SpawnManager>& d);

  using SpawnState = waves::SpawnState;
  using SpawnPos = waves::SpawnPos;

  struct Enemy {
    cs::TemplateRef EnemyToSpawn;
    SpawnPos spawnpos = SpawnPos::Any;
    float Spawntime = 0;  // wait before it is placed, from the previous one
    static void describe(cs::RecordDescribe<Enemy>& d);
  };
  // Every entry of a wave is placed.
  struct Wave {
    std::string name;
    std::vector<Enemy> enemies;
    static void describe(cs::RecordDescribe<Wave>& d);
  };

  std::vector<Wave> waves;
  std::vector<cs::ObjectRef> spawnPoints;
  float timeBetweenWaves = 5;
  cs::TemplateRef coin;
  cs::TemplateRef heart;
  std::vector<cs::ObjectRef> YPos;  // drop points of the coin shower
  int WaveNo = 1;
  cs::Ref<cs::Text> WaveText;

  cs::Routine SpawnWave(const Wave& w);
  void SpawnEnemy(const Enemy& entry);
  bool EnemyIsAlive();
  void WaveCompleted();
  void CoinShower();

  void onStart() override;
  void onFrame() override;

  SpawnState currentState() const { return state; }
  bool allWavesDone() const { return done_; }

 private:
  std::string who() const;
  void victory();

  int nextWave = 0;
  float waveCountdown = 0;
  float searchCountdown = waves::kSearchPeriod;
  SpawnState state = SpawnState::COUNTING;
  cs::ObjectRef _sp;
  int coinCount = 0;
  bool done_ = false;  // the last wave is beaten: nothing more is spawned
};
