/*
 * Computes a flight path from the clock. onCreate records the start time and height, and each
 * physics step then moves x on from where the body is but takes y afresh from the recorded start.
 * Height errors therefore do not add up from step to step.
 */
#include "game/enemies/flying_controller.h"

#include <cmath>

#include "platform/core/engine.h"

void FlyingController::describe(cs::Describe<FlyingController>& d) {
  d.field("Speed", &FlyingController::Speed)
      .field("amplitude", &FlyingController::amplitude)
      .field("frequency", &FlyingController::frequency)
      .state("StartTime", &FlyingController::StartTime)
      .state("StartPosY", &FlyingController::StartPosY)
      .state("rb", &FlyingController::rb)
      .state("MovePosition", &FlyingController::MovePosition);
}

cs::DataCheck FlyingController::checkData() const {
  if (!gameObject().getComponent<cs::RigidBody>()) return {"rb", "the flyer has no RigidBody"};
  return {};
}

void FlyingController::onCreate() {
  rb = cs::Ref<cs::RigidBody>(gameObject().getComponent<cs::RigidBody>());
  StartTime = engine().time().time();
  StartPosY = gameObject().position().y;
}

void FlyingController::onPhysicsStep() {
  const double t = engine().time().time();
  const float dt = static_cast<float>(engine().time().deltaTime());
  // Leftward whatever its facing; the height follows the sine exactly.
  const float x = gameObject().position().x - Speed * dt;
  // With StartPosY 5, amplitude 2 and frequency 3.14, half a second after creation the sine's
  // argument is 1.57 and y is 7.
  const float y = StartPosY + amplitude * static_cast<float>(std::sin((t - StartTime) * frequency));
  MovePosition = {x, y};
  if (cs::RigidBody* body = rb.get()) body->movePosition(MovePosition);
}
