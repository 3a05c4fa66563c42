/*
 * Cycles through its waves without end: a countdown, a routine that places one template at a
 * steady rate, a wait until no object with this spawner's tag is found, then the next countdown.
 * onFrame drives the phases, and SpawnWave marks SPAWNING and WAITING from inside its routine.
 * WaveCompleted wraps nextWave back to 0, so there is no final state.
 */
#include "game/waves/wave_spawner.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scenes/assets.h"

namespace {
// This spawner's enemies carry their own tag, apart from the level's "enemy"s.
constexpr const char* kLivingTag = "Enemy";
}  // namespace

void WaveSpawner::Wave::describe(cs::RecordDescribe<Wave>& d) {
  d.field("name", &Wave::name).field("enemy", &Wave::enemy).field("count", &Wave::count).field("rate", &Wave::rate);
}

void WaveSpawner::describe(cs::Describe<WaveSpawner>& d) {
  d.field("waves", &WaveSpawner::waves)
      .field("spawnPoints", &WaveSpawner::spawnPoints)
      .field("timeBetweenWaves", &WaveSpawner::timeBetweenWaves)
      .state("nextWave", &WaveSpawner::nextWave)
      .state("waveCountdown", &WaveSpawner::waveCountdown)
      .state("searchCountdown", &WaveSpawner::searchCountdown)
      .state("state", &WaveSpawner::state);
}

void WaveSpawner::onStart() {
  if (spawnPoints.empty()) engine().log().error("No spawn points referenced.");
  for (const Wave& w : waves)
    if (w.rate <= 0)
      engine().log().error("WaveSpawner on \"" + gameObject().path() + "\": wave \"" + w.name +
                           "\" has a rate of " + std::to_string(w.rate) + " enemies a second; it must be above 0");
  waveCountdown = timeBetweenWaves;
}

void WaveSpawner::onFrame() {
  if (state == SpawnState::WAITING) {
    if (EnemyIsAlive()) return;
    WaveCompleted();
  }
  if (waveCountdown <= 0) {
    // The countdown is already spent while a wave is being placed, so the state check keeps the
    // routine from being started again; the size test covers an empty list.
    if (state != SpawnState::SPAWNING && nextWave < static_cast<int>(waves.size()))
      startRoutine(SpawnWave(waves[static_cast<size_t>(nextWave)]));
  } else {
    waveCountdown -= static_cast<float>(engine().time().deltaTime());
  }
}

// The wait also follows the last enemy: 3 at a rate of 2 come at about 0, 0.5 and 1 s, and WAITING
// begins at 1.5 s. w stays a reference across the waits, so the waves list must not be resized
// meanwhile.
cs::Routine WaveSpawner::SpawnWave(const Wave& w) {
  engine().log().info("Spawning Wave: " + w.name);
  state = SpawnState::SPAWNING;
  // A rate of 0 or less would place the whole wave in one frame, forever.
  const double wait = w.rate > 0 ? 1.0 / w.rate : 1.0;
  for (int i = 0; i < w.count; ++i) {
    SpawnEnemy(w.enemy);
    co_await cs::WaitSeconds{wait};
  }
  state = SpawnState::WAITING;
}

void WaveSpawner::SpawnEnemy(const cs::TemplateRef& enemy) {
  engine().log().info("Spawning Enemy: " + (enemy ? enemy->name : std::string("(none)")));
  // A skipped enemy still uses up its turn, so the wave keeps its timing and ends.
  if (spawnPoints.empty() || !enemy) return;
  cs::GameObject* point = spawnPoints[engine().random().range(0, static_cast<int>(spawnPoints.size()))].get();
  if (point) engine().instantiate(*enemy, point->position(), point->rotation());
}

bool WaveSpawner::EnemyIsAlive() { return waves::enemyIsAlive(engine(), searchCountdown, kLivingTag); }

void WaveSpawner::WaveCompleted() {
  engine().log().info("Wave Completed!");
  state = SpawnState::COUNTING;
  waveCountdown = timeBetweenWaves;
  // With 2 waves, nextWave 1 gives 2 > 1 and wraps.
  if (nextWave + 1 > static_cast<int>(waves.size()) - 1) {
    nextWave = 0;
    engine().log().info("ALL WAVES COMPLETE! Looping...");
  } else {
    ++nextWave;
  }
}
