// Survival: endless generated waves. One wave description is filled with
// templates drawn from three lists and placed enemy by enemy; once no enemy
// is left the next wave is larger and faster, coins rain on the hero and the
// wave number, which is the player's score, goes up. Sits on the object
// tagged "spawnmanager", where the survival result reads WaveNo.
#pragma once

#include <string>
#include <vector>

#include "game/waves/spawn_rules.h"
#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "platform/ui/ui.h"

class InfiniteSpawnManager : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "InfiniteSpawnManager";
  static void describe(cs::Describe<InfiniteSpawnManager>& d);

  using SpawnState = waves::SpawnState;
  using SpawnPos = waves::SpawnPos;

  // One slot of a wave, filled by WaveGenrator.
  struct Enemy {
    cs::TemplateRef EnemyToSpawn;
    SpawnPos spawnpos = SpawnPos::Any;
    float Spawntime = 0;  // wait before it is placed, from the previous one
    static void describe(cs::RecordDescribe<Enemy>& d);
  };
  struct Wave {
    std::string name;
    std::vector<Enemy> enemies;  // only the first `count` are used
    int count = 3;
    static void describe(cs::RecordDescribe<Wave>& d);
  };

  std::vector<cs::TemplateRef> smallEnemies;  // all but the last of a wave
  std::vector<cs::TemplateRef> bigEnemies;    // last of a wave, top or bottom
  std::vector<cs::TemplateRef> WaveEnemies;   // last of a wave, in the middle
  Wave wave;
  std::vector<cs::ObjectRef> spawnPoints;
  float timeBetweenWaves = 5;
  cs::TemplateRef coin;
  cs::TemplateRef heart;
  std::vector<cs::ObjectRef> YPos;  // drop points of the coin shower
  int WaveNo = 1;                   // the wave being fought (the next one while counting down)
  cs::Ref<cs::Text> WaveText;

  // Fills the first `count` entries of `wave.enemies`.
  void WaveGenrator(Wave& w);
  // Places the enemies of one wave, each after its wait.
  cs::Routine SpawnWave(Wave& w);
  void SpawnEnemy(const Enemy& entry);
  // Throttled: answers true without looking between searches.
  bool EnemyIsAlive();
  void WaveCompleted();
  // Drops one pickup and calls itself again until 15 have fallen.
  void CoinShower();

  void onStart() override;
  void onFrame() override;

  SpawnState currentState() const { return state; }

 private:
  std::string who() const;

  float waveCountdown = 0;
  float searchCountdown = waves::kSearchPeriod;
  SpawnState state = SpawnState::COUNTING;
  cs::ObjectRef _sp;  // the spawn point chosen last
  int minTime = 5;    // wait between enemies, seconds, from minTime ...
  int maxTime = 10;   // ... to maxTime - 1
  int coinCount = 0;
};
