/*
 * Emits a stream of one template by rescheduling itself, with the length set at start from the
 * authored number plus the shared Additive.
 */
#include "game/waves/wave_enemy_spawner.h"

#include "game/ui/game_canvas_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scenes/assets.h"

void WaveEnemySpawner::describe(cs::Describe<WaveEnemySpawner>& d) {
  d.field("Enemy", &WaveEnemySpawner::Enemy)
      .field("repeatTime", &WaveEnemySpawner::repeatTime)
      .field("NoOfEnemies", &WaveEnemySpawner::NoOfEnemies)
      .state("count", &WaveEnemySpawner::count)
      .op("Spawner", &WaveEnemySpawner::Spawner);
}

void WaveEnemySpawner::onStart() {
  NoOfEnemies += GameCanvasManager::Additive;
  count = 0;
  if (!Enemy) engine().log().error("WaveEnemySpawner on \"" + gameObject().path() + "\": no Enemy to emit");
  Spawner();
}

void WaveEnemySpawner::Spawner() {
  if (Enemy) engine().instantiate(*Enemy, gameObject().position());
  ++count;
  // Compared after the emission, so a total of 0 still emits one; an authored 3 with an Additive
  // of 4 gives 7.
  if (count < NoOfEnemies) invoke("Spawner", repeatTime);
}
