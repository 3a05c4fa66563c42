/*
 * Turns two input axes into a velocity for the body. onFrame stores the latest axis readings and
 * onPhysicsStep uses them, so a physics step works with the last frame's input. m_Velocity has to
 * live on between steps, because smoothDamp is handed it again each time.
 */
#include "game/enemies/flying_revidi_controll.h"

#include "platform/core/engine.h"

namespace {
// The designer's slider for the smoothing time.
constexpr float kMaxSmoothing = 0.3f;
}  // namespace

void FlyingRevidiControll::describe(cs::Describe<FlyingRevidiControll>& d) {
  d.field("MoveSpeed", &FlyingRevidiControll::MoveSpeed)
      .field("m_MovementSmoothing", &FlyingRevidiControll::m_MovementSmoothing)
      .state("axisX", &FlyingRevidiControll::axisX)
      .state("axisY", &FlyingRevidiControll::axisY)
      .state("rb", &FlyingRevidiControll::rb)
      .state("m_Velocity", &FlyingRevidiControll::m_Velocity);
}

cs::DataCheck FlyingRevidiControll::checkData() const {
  if (!gameObject().getComponent<cs::RigidBody>()) return {"rb", "the flyer has no RigidBody"};
  // Written as a negated range so that NaN, which fails both comparisons, is rejected too; 0 and
  // 0.3 themselves pass.
  if (!(m_MovementSmoothing >= 0 && m_MovementSmoothing <= kMaxSmoothing))
    return {"m_MovementSmoothing", "must be from 0 to 0.3"};
  return {};
}

void FlyingRevidiControll::onCreate() { rb = cs::Ref<cs::RigidBody>(gameObject().getComponent<cs::RigidBody>()); }

void FlyingRevidiControll::onFrame() {
  axisY = engine().input().axis("Vertical");
  axisX = engine().input().axis("Horizontal");
}

void FlyingRevidiControll::onPhysicsStep() {
  cs::RigidBody* body = rb.get();
  if (!body) return;
  // With MoveSpeed 6 and the axes at 0.5 and -1, the target is (3, -6).
  const cs::Vec3 target{axisX * MoveSpeed, axisY * MoveSpeed, 0};
  const cs::Vec3 v = cs::smoothDamp(cs::Vec3(body->velocity()), target, m_Velocity, m_MovementSmoothing,
                                    static_cast<float>(engine().time().deltaTime()));
  body->setVelocity(v.xy());
}
