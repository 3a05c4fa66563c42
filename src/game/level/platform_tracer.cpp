#include "game/level/platform_tracer.h"

#include "platform/core/engine.h"

namespace {
constexpr float kTracerSpeed = 8;  // world units per second
// Closer than this counts as on the target: no direction to head in.
constexpr float kOnTargetDistance = 0.00001f;
}  // namespace

void PlatformTracer::describe(cs::Describe<PlatformTracer>& d) {
  d.field("Target", &PlatformTracer::Target).state("dir", &PlatformTracer::dir);
}

cs::DataCheck PlatformTracer::checkData() const {
  if (!Target.get()) return {"Target", "is not set"};
  return {};
}

void PlatformTracer::onFrame() {
  cs::GameObject* target = Target.get();
  if (!target) {
    dir = {};  // a target removed from the level stops the tracer where it is
    return;
  }
  const cs::Vec2 toTarget = target->position().xy() - gameObject().position().xy();
  const float distance = toTarget.length();
  dir = distance > kOnTargetDistance ? toTarget / distance : cs::Vec2{};
}

void PlatformTracer::onPhysicsStep() {
  // Along the tracer's own axes, as a turned tracer would see them.
  const cs::Vec2 local = dir * (kTracerSpeed * static_cast<float>(engine().time().deltaTime()));
  const cs::Vec2 world = gameObject().rotation().apply(local);
  gameObject().setPosition(gameObject().position() + cs::Vec3(world));
}
