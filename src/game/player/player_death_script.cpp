#include "game/player/player_death_script.h"

#include <algorithm>

#include "game/core/store_keys.h"
#include "game/ui/game_canvas_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

namespace {
// Lives a level starts with, on top of those bought in the shop.
constexpr int kStartingLives = 3;
}  // namespace

int PlayerDeathScript::noOfLives = 0;

namespace {
constexpr int kMostExtraLives = 7;  // the shop sells lives up to 10 in all
}  // namespace

void PlayerDeathScript::describe(cs::Describe<PlayerDeathScript>& d) {
  d.field("NoDamage", &PlayerDeathScript::NoDamage)
      .field("lastCheckPtPosition", &PlayerDeathScript::lastCheckPtPosition)
      .field("ShieldEffect", &PlayerDeathScript::ShieldEffect)
      .field("DeathSound", &PlayerDeathScript::DeathSound)
      .state("myanimator", &PlayerDeathScript::myanimator)
      .state("VCam", &PlayerDeathScript::VCam)
      .state("rb", &PlayerDeathScript::rb)
      .counter("noOfLives", &PlayerDeathScript::noOfLives)
      .op("OnDamaged", &PlayerDeathScript::OnDamaged)
      .op("Rebirth", &PlayerDeathScript::Rebirth)
      .op("deathsoundPlay", &PlayerDeathScript::deathsoundPlay);
}

void PlayerDeathScript::onStart() {
  // A damaged count (below 0, or more than the shop sells) never starts the
  // hero dead or with lives nobody paid for.
  noOfLives = std::clamp(engine().store().getInt(kAddToLife, kAddToLifeDefault), 0, kMostExtraLives) + kStartingLives;
  lastCheckPtPosition = gameObject().position();
  myanimator = gameObject().getComponent<cs::AnimationController>();
  rb = gameObject().getComponent<cs::RigidBody>();
  if (cs::GameObject* cam = engine().find("Zorv vcam1")) VCam = cam->ref();
}

void PlayerDeathScript::OnDamaged() {
  // Out of lives, the game-over offer is up: a hit still playing out, or a
  // hazard under the panel, costs nothing more.
  if (noOfLives <= 0) return;
  if (noOfLives >= 2) {
    if (myanimator) myanimator->setBool("reBorn", true);
    --noOfLives;
    startRoutine(NoDamageFalse());
    return;
  }
  // Last life: "damaged" stays set until a revival.
  --noOfLives;
  gameOver();
}

void PlayerDeathScript::Rebirth() {
  noOfLives = cs::addSaturated(noOfLives, 1);
  if (myanimator && !myanimator->getBool("reBorn")) myanimator->setBool("reBorn", true);
  startRoutine(NoDamageFalse());
  returnToCheckpoint();
  setVCam(true);
}

void PlayerDeathScript::deathsoundPlay() {
  if (DeathSound) DeathSound->Play();
}

cs::Routine PlayerDeathScript::NoDamageFalse() {
  NoDamage = true;
  showShield(true);
  if (myanimator) myanimator->setBool("damaged", false);
  co_await cs::WaitSeconds{3};
  NoDamage = false;
  showShield(false);
  if (myanimator) myanimator->setBool("reBorn", false);
}

cs::Routine PlayerDeathScript::WaitBeforeWakeUp() {
  co_await cs::WaitSeconds{0.5};
  returnToCheckpoint();
  setVCam(true);
}

void PlayerDeathScript::onTriggerBegin(cs::Collider& other) {
  cs::GameObject& o = other.gameObject();
  if (o.compareTag("checkpoint")) lastCheckPtPosition = gameObject().position();
  if (o.compareTag("FallCheck") && noOfLives > 0) {
    const int before = noOfLives--;
    if (before < 2) gameOver();
    else startRoutine(WaitBeforeWakeUp());
  }
}

void PlayerDeathScript::setVCam(bool on) {
  if (cs::GameObject* cam = VCam.get()) cam->setActive(on);
}

void PlayerDeathScript::gameOver() {
  setVCam(false);
  if (cs::GameObject* manager = engine().find("GameManager"))
    if (auto* screens = manager->getComponent<GameCanvasManager>()) screens->OnGameOver();
}

void PlayerDeathScript::returnToCheckpoint() {
  if (rb) rb->setVelocity({0, 0});
  gameObject().setPosition(lastCheckPtPosition);  // rotation (facing) kept
}

void PlayerDeathScript::showShield(bool on) {
  if (cs::GameObject* shield = ShieldEffect.get()) shield->setActive(on);
}
