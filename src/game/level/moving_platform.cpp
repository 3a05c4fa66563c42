#include "game/level/moving_platform.h"

#include <cmath>

#include "platform/core/engine.h"

namespace {
// A platform stands on a point when it is closer than about 0.00001 units.
constexpr float kOnPointDistanceSq = 1e-10f;

float distanceSq(cs::Vec3 a, cs::Vec3 b) {
  const cs::Vec3 d = a - b;
  return d.x * d.x + d.y * d.y + d.z * d.z;
}
}  // namespace

void MovingPlatform::describe(cs::Describe<MovingPlatform>& d) {
  d.field("Points", &MovingPlatform::Points)
      .field("speed", &MovingPlatform::speed)
      .field("Looping", &MovingPlatform::Looping)
      .state("nextPos", &MovingPlatform::nextPos)
      .state("i", &MovingPlatform::i)
      .state("startPos", &MovingPlatform::startPos)
      .op("ResetPosition", &MovingPlatform::ResetPosition);
}

cs::DataCheck MovingPlatform::checkData() const {
  if (Points.size() < 2) return {"Points", "needs at least two points"};
  for (size_t k = 0; k < Points.size(); ++k)
    if (!Points[k].get()) return {"Points", "point " + std::to_string(k) + " is not set"};
  return {};
}

void MovingPlatform::onCreate() {
  // The first target is always the second point, wherever the platform stands.
  if (cs::GameObject* second = Points.size() > 1 ? Points[1].get() : nullptr) nextPos = second->position();
  startPos = gameObject().position();
}

void MovingPlatform::onFrame() {
  if (!Looping) return;
  const cs::Vec3 here = gameObject().position();
  const int count = static_cast<int>(Points.size());
  // A later match in the same scan wins; a point removed from the level is
  // passed over (and the platform keeps its heading when the next one is gone).
  for (i = 0; i < count; ++i) {
    cs::GameObject* point = Points[i].get();
    if (!point || distanceSq(here, point->position()) >= kOnPointDistanceSq) continue;
    if (cs::GameObject* next = Points[(i + 1) % count].get()) nextPos = next->position();
  }
  i = 0;
}

void MovingPlatform::onPhysicsStep() {
  const cs::Vec3 here = gameObject().position();
  const cs::Vec3 toGo = nextPos - here;
  const float distance = toGo.length();
  const float maxStep = speed * static_cast<float>(engine().time().deltaTime());
  if (distance == 0 || maxStep <= 0) return;
  // Set directly, not by velocity: a rider moves with the platform exactly.
  gameObject().setPosition(distance <= maxStep ? nextPos : here + toGo * (maxStep / distance));
}

void MovingPlatform::ResetPosition() { gameObject().setPosition(startPos); }
