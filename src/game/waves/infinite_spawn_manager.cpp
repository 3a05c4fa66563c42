/*
 * Runs endless enemy waves as a state machine driven by onFrame. When the countdown reaches zero,
 * SpawnWave starts and holds the state at SPAWNING until its last enemy is out, then sets WAITING.
 * Once no enemy is found alive, WaveCompleted returns to COUNTING, picks the next size, shortens
 * the waits and refills the one Wave record through WaveGenrator. That refill has to happen
 * between waves, because the SpawnWave routine reads the same record by reference across its
 * waits.
 */
#include "game/waves/infinite_spawn_manager.h"

#include <algorithm>

#include "game/ui/game_canvas_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

namespace {

// Waves grow by two enemies until they reach 15, then hold at 15 to 20.
constexpr int kGrowth = 2;
constexpr int kFullWave = 15;
constexpr int kLargestWave = 20;
// The waits between enemies shrink by a second a wave down to 1 to 2 s.
constexpr int kShortestMinTime = 1;
constexpr int kShortestMaxTime = 3;
// Each completed wave adds this many enemies to every wave spawner's stream.
constexpr int kAdditivePerWave = 2;
// The survival scene lays out at least this many spawn points.
constexpr size_t kSpawnPointsNeeded = 12;
// An authored wave larger than this is a data error (and is cut to it).
constexpr int kLargestAuthoredWave = 1000;

const cs::TemplateRef& pick(const std::vector<cs::TemplateRef>& list, cs::Random& random) {
  // Static, so the reference returned for an empty list stays valid after the call.
  static const cs::TemplateRef none;
  if (list.empty()) return none;
  // The upper bound is excluded: a list of three gives index 0, 1 or 2.
  return list[random.range(0, static_cast<int>(list.size()))];
}

}  // namespace

void InfiniteSpawnManager::Enemy::describe(cs::RecordDescribe<Enemy>& d) {
  d.field("EnemyToSpawn", &Enemy::EnemyToSpawn).field("spawnpos", &Enemy::spawnpos).field("Spawntime", &Enemy::Spawntime);
}

void InfiniteSpawnManager::Wave::describe(cs::RecordDescribe<Wave>& d) {
  d.field("name", &Wave::name).field("enemies", &Wave::enemies).field("count", &Wave::count);
}

void InfiniteSpawnManager::describe(cs::Describe<InfiniteSpawnManager>& d) {
  d.field("smallEnemies", &InfiniteSpawnManager::smallEnemies)
      .field("bigEnemies", &InfiniteSpawnManager::bigEnemies)
      .field("WaveEnemies", &InfiniteSpawnManager::WaveEnemies)
      .field("wave", &InfiniteSpawnManager::wave)
      .field("spawnPoints", &InfiniteSpawnManager::spawnPoints)
      .field("timeBetweenWaves", &InfiniteSpawnManager::timeBetweenWaves)
      .field("coin", &InfiniteSpawnManager::coin)
      .field("heart", &InfiniteSpawnManager::heart)
      .field("YPos", &InfiniteSpawnManager::YPos)
      .field("WaveText", &InfiniteSpawnManager::WaveText)
      .state("WaveNo", &InfiniteSpawnManager::WaveNo)
      .state("waveCountdown", &InfiniteSpawnManager::waveCountdown)
      .state("searchCountdown", &InfiniteSpawnManager::searchCountdown)
      .state("state", &InfiniteSpawnManager::state)
      .state("_sp", &InfiniteSpawnManager::_sp)
      .state("minTime", &InfiniteSpawnManager::minTime)
      .state("maxTime", &InfiniteSpawnManager::maxTime)
      .state("coinCount", &InfiniteSpawnManager::coinCount)
      .op("CoinShower", &InfiniteSpawnManager::CoinShower);
}

std::string InfiniteSpawnManager::who() const { return waves::describe(*this); }

void InfiniteSpawnManager::onStart() {
  // The static still holds the sum of an earlier run, so a new run has to clear it.
  GameCanvasManager::Additive = 0;
  WaveNo = 1;
  if (WaveText) WaveText->text = waves::waveLabel(WaveNo);
  if (spawnPoints.empty()) engine().log().error("No spawn points referenced.");
  else if (spawnPoints.size() < kSpawnPointsNeeded)
    engine().log().error(who() + ": spawnPoints holds " + std::to_string(spawnPoints.size()) + " points, needs " +
                         std::to_string(kSpawnPointsNeeded));
  for (const auto& [list, name] : {std::pair{&smallEnemies, "smallEnemies"}, std::pair{&bigEnemies, "bigEnemies"},
                                   std::pair{&WaveEnemies, "WaveEnemies"}})
    if (list->empty()) engine().log().error(who() + ": " + name + " is empty");
  if (wave.count > kLargestAuthoredWave) {
    engine().log().error(who() + ": wave.count " + std::to_string(wave.count) + " is more than " +
                         std::to_string(kLargestAuthoredWave));
    // Cut before WaveGenrator runs, as that grows the enemy list to this count.
    wave.count = kLargestAuthoredWave;
  }
  waveCountdown = timeBetweenWaves;
  WaveGenrator(wave);
}

void InfiniteSpawnManager::onFrame() {
  if (state == SpawnState::WAITING) {
    if (EnemyIsAlive()) return;
    // Control falls through on purpose of the order here: the countdown has just been reset, so
    // with a positive pause it starts ticking in this same frame.
    WaveCompleted();
  }
  if (waveCountdown <= 0) {
    // The countdown stays at or below zero while a wave spawns, so the state check is what keeps
    // further routines from starting on later frames.
    if (state != SpawnState::SPAWNING) startRoutine(SpawnWave(wave));
  } else {
    waveCountdown -= static_cast<float>(engine().time().deltaTime());
  }
}

// The last slot gets, at even odds, a WaveEnemies entry in the middle or a big enemy at the top or
// bottom; the slots before it get small ones. A wave of one therefore has no small enemy.
void InfiniteSpawnManager::WaveGenrator(Wave& w) {
  // The list grows to the wave's size, so no slot is ever missing.
  if (w.count > 0 && w.enemies.size() < static_cast<size_t>(w.count)) w.enemies.resize(static_cast<size_t>(w.count));
  cs::Random& random = engine().random();
  for (int i = 0; i < w.count; ++i) {
    Enemy& e = w.enemies[static_cast<size_t>(i)];
    if (i + 1 == w.count) {
      if (random.range(0, 2) == 0) {
        e.EnemyToSpawn = pick(WaveEnemies, random);
        e.spawnpos = SpawnPos::Middle;
      } else {
        e.EnemyToSpawn = pick(bigEnemies, random);
        e.spawnpos = SpawnPos::TopOrBottom;
      }
    } else {
      e.EnemyToSpawn = pick(smallEnemies, random);
      e.spawnpos = SpawnPos::AnyNotBorder;
    }
    // maxTime is excluded, so at the floors of 1 and 3 a wait is 1 or 2 whole seconds.
    e.Spawntime = static_cast<float>(random.range(minTime, maxTime));
  }
}

cs::Routine InfiniteSpawnManager::SpawnWave(Wave& w) {
  engine().log().info("Spawning Wave: " + w.name);
  state = SpawnState::SPAWNING;
  // The count bounds the loop as well as the list size, because the list grows but never shrinks:
  // when a wave of 16 follows one of 20, four old entries remain and must not spawn.
  for (size_t i = 0; i < w.enemies.size() && static_cast<int>(i) < w.count; ++i) {
    co_await cs::WaitSeconds{w.enemies[i].Spawntime};
    SpawnEnemy(w.enemies[i]);
  }
  // Set only after the last enemy, so killing the early ones cannot complete the wave while others
  // are still due.
  state = SpawnState::WAITING;
}

void InfiniteSpawnManager::SpawnEnemy(const Enemy& entry) {
  waves::placeEnemy(*this, entry.EnemyToSpawn, entry.spawnpos, spawnPoints, _sp);
}

bool InfiniteSpawnManager::EnemyIsAlive() { return waves::enemyIsAlive(engine(), searchCountdown, "enemy"); }

void InfiniteSpawnManager::WaveCompleted() {
  engine().log().info("Wave Completed!");
  state = SpawnState::COUNTING;
  ++WaveNo;
  waveCountdown = timeBetweenWaves;
  if (WaveText) WaveText->text = waves::waveLabel(WaveNo);

  // A wave of 13 grows to 15 and one of 14 to 16; from 15 on the size is drawn afresh each time,
  // so it can also fall.
  if (wave.count < kFullWave) wave.count += kGrowth;
  else wave.count = engine().random().range(kFullWave, kLargestWave + 1);
  if (minTime > kShortestMinTime) --minTime;
  if (maxTime > kShortestMaxTime) --maxTime;
  // Has to follow the new count and wait limits, which it reads.
  WaveGenrator(wave);

  GameCanvasManager::Additive += kAdditivePerWave;
  coinCount = 0;
  CoinShower();
}

// Drops one pickup and schedules itself again after a random delay until kShowerPickups have
// dropped. A drop that reports failure ends the shower, since nothing further is scheduled.
void InfiniteSpawnManager::CoinShower() {
  if (!waves::dropShowerPickup(*this, coin, heart, YPos)) return;
  ++coinCount;
  if (coinCount < waves::kShowerPickups) invoke("CoinShower", engine().random().range(0.0f, waves::kShowerMaxDelay));
}
