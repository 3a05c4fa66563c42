/*
 * Plays a fixed list of waves as a small state machine driven once per frame: count down, run a
 * routine that places the enemies, wait until none is found, count down again. onFrame moves
 * between the phases, while the SpawnWave routine sets SPAWNING and WAITING itself. Finishing a
 * wave before the last raises the static GameCanvasManager::Additive, which enemy streams read
 * when they start, and sets off a chain of pickup drops. Finishing the last one latches done_ and
 * triggers the victory goal.
 */
#include "game/waves/spawn_manager.h"

#include "game/core/on_trigger_win.h"
#include "game/ui/game_canvas_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {
constexpr int kAdditivePerWave = 2;
}  // namespace

void SpawnManager::Enemy::describe(cs::RecordDescribe<Enemy>& d) {
  d.field("EnemyToSpawn", &Enemy::EnemyToSpawn).field("spawnpos", &Enemy::spawnpos).field("Spawntime", &Enemy::Spawntime);
}

void SpawnManager::Wave::describe(cs::RecordDescribe<Wave>& d) {
  d.field("name", &Wave::name).field("enemies", &Wave::enemies);
}

void SpawnManager::describe(cs::Describe<SpawnManager>& d) {
  d.field("waves", &SpawnManager::waves)
      .field("spawnPoints", &SpawnManager::spawnPoints)
      .field("timeBetweenWaves", &SpawnManager::timeBetweenWaves)
      .field("coin", &SpawnManager::coin)
      .field("heart", &SpawnManager::heart)
      .field("YPos", &SpawnManager::YPos)
      .field("WaveText", &SpawnManager::WaveText)
      .state("WaveNo", &SpawnManager::WaveNo)
      .state("nextWave", &SpawnManager::nextWave)
      .state("waveCountdown", &SpawnManager::waveCountdown)
      .state("searchCountdown", &SpawnManager::searchCountdown)
      .state("state", &SpawnManager::state)
      .state("_sp", &SpawnManager::_sp)
      .state("coinCount", &SpawnManager::coinCount)
      .state("allWavesDone", &SpawnManager::done_)
      .op("CoinShower", &SpawnManager::CoinShower);
}

std::string SpawnManager::who() const { return waves::describe(*this); }

void SpawnManager::onStart() {
  WaveNo = 1;
  if (WaveText) WaveText->text = waves::waveLabel(WaveNo);
  // Static, so it outlives this object; without the reset a new run would begin with the growth of
  // the previous one.
  GameCanvasManager::Additive = 0;
  if (spawnPoints.empty()) engine().log().error("No spawn points referenced.");
  if (waves.empty()) engine().log().error(who() + ": waves is empty, so the level can never be won");
  waveCountdown = timeBetweenWaves;
}

void SpawnManager::onFrame() {
  if (state == SpawnState::WAITING) {
    if (EnemyIsAlive()) return;
    WaveCompleted();
  }
  if (waveCountdown <= 0) {
    // The countdown stays at or below zero while a wave is being placed, so the SPAWNING check
    // keeps a second routine from starting. done_ is needed because nextWave still points at the
    // last wave after victory.
    if (state != SpawnState::SPAWNING && !done_ && nextWave < static_cast<int>(waves.size()))
      startRoutine(SpawnWave(waves[static_cast<size_t>(nextWave)]));
  } else {
    waveCountdown -= static_cast<float>(engine().time().deltaTime());
  }
}

// Waits add up: Spawntimes of 1, 2 and 2 place enemies about 1, 3 and 5 seconds after the start.
// The routine holds w by reference across its waits, so the waves list must not be resized while
// it runs.
cs::Routine SpawnManager::SpawnWave(const Wave& w) {
  engine().log().info("Spawning Wave: " + w.name);
  state = SpawnState::SPAWNING;
  for (const Enemy& e : w.enemies) {
    co_await cs::WaitSeconds{e.Spawntime};
    SpawnEnemy(e);
  }
  state = SpawnState::WAITING;
}

void SpawnManager::SpawnEnemy(const Enemy& entry) {
  waves::placeEnemy(*this, entry.EnemyToSpawn, entry.spawnpos, spawnPoints, _sp);
}

bool SpawnManager::EnemyIsAlive() { return waves::enemyIsAlive(engine(), searchCountdown, "enemy"); }

void SpawnManager::WaveCompleted() {
  engine().log().info("Wave Completed!");
  state = SpawnState::COUNTING;
  ++WaveNo;
  waveCountdown = timeBetweenWaves;
  if (WaveText) WaveText->text = waves::waveLabel(WaveNo);

  // With 3 waves, nextWave 2 gives 3 > 2 and wins the level; nextWave 1 gives 2 > 2, which is
  // false, and play goes on.
  if (nextWave + 1 > static_cast<int>(waves.size()) - 1) {
    victory();
    return;
  }
  ++nextWave;
  GameCanvasManager::Additive += kAdditivePerWave;
  coinCount = 0;
  CoinShower();
}

void SpawnManager::victory() {
  if (done_) return;
  done_ = true;
  cs::GameObject* flag = engine().findWithTag("VictoryFlag");
  OnTriggerWin* goal = flag ? flag->getComponent<OnTriggerWin>() : nullptr;
  if (goal) goal->VictoryTrigger();
  else engine().log().error(who() + ": no object tagged \"VictoryFlag\" with OnTriggerWin to win the level");
  engine().log().info("ALL WAVES COMPLETE! Yay..!");
}

void SpawnManager::CoinShower() {
  // False means there are no drop points, so the chain stops after one error line instead of
  // repeating it for each pickup.
  if (!waves::dropShowerPickup(*this, coin, heart, YPos)) return;
  ++coinCount;
  if (coinCount < waves::kShowerPickups) invoke("CoinShower", engine().random().range(0.0f, waves::kShowerMaxDelay));
}
