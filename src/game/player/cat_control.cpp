#include "game/player/cat_control.h"

#include <cmath>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/physics/collider.h"
#include "platform/physics/physics_world.h"

bool CatControl::onground = false;

namespace {
// Probe length below each foot point.
constexpr float kProbeLength = 0.1f;
// Grace time after leaving the ground in which a first jump is still allowed.
constexpr float kLedgeGrace = 0.25f;
// Stick deflection that turns the hero about.
constexpr float kTurnDeflection = 0.8f;
// Horizontal speed that separates "walking" from "idle".
constexpr float kWalkSpeed = 3;
}  // namespace

void CatControl::describe(cs::Describe<CatControl>& d) {
  d.field("moveSpeed", &CatControl::moveSpeed)
      .field("jumpForce1", &CatControl::jumpForce1)
      .field("jumpForce2", &CatControl::jumpForce2)
      .field("jumpForceUp2", &CatControl::jumpForceUp2)
      .field("jumpForceFlat", &CatControl::jumpForceFlat)
      .field("ground", &CatControl::ground)
      .field("downpointLeft", &CatControl::downpointLeft)
      .field("downointRight", &CatControl::downointRight)
      .field("m_MovementSmoothing", &CatControl::m_MovementSmoothing)
      .field("NoOfJumps", &CatControl::NoOfJumps)
      .state("rb", &CatControl::rb)
      .state("myanimator", &CatControl::myanimator)
      .state("Jumpsound", &CatControl::Jumpsound)
      .state("dirX", &CatControl::dirX)
      .state("gravityScaleValue", &CatControl::gravityScaleValue)
      .state("facingRight", &CatControl::facingRight)
      .state("allowJump", &CatControl::allowJump)
      .state("m_Velocity", &CatControl::m_Velocity)
      .counter("onground", &CatControl::onground)
      .op("JumpUp", &CatControl::JumpUp)
      .op("AllowJumpFalse", &CatControl::AllowJumpFalse)
      .op("flip", &CatControl::flip);
}

void CatControl::onStart() {
  rb = cs::Ref<cs::RigidBody>(gameObject().getComponent<cs::RigidBody>());
  myanimator = cs::Ref<cs::AnimationController>(gameObject().getComponent<cs::AnimationController>());
  Jumpsound = cs::Ref<cs::SoundSource>(gameObject().getComponent<cs::SoundSource>());
  if (cs::RigidBody* body = rb.get()) gravityScaleValue = body->getGravityScale();
}

void CatControl::onFrame() {
  cs::RigidBody* body = rb.get();
  if (!body) return;

  dirX = animBool(damaged_) ? 0.0f : engine().input().axis("Horizontal");

  // Walking and idle use the ground state of the previous frame; at exactly
  // the threshold speed both are false.
  const cs::Vec2 v = body->velocity();
  const float speed = std::abs(v.x);
  const bool grounded = onground && !animBool(jumping_);
  setAnimBool(walking_, grounded && speed > kWalkSpeed);
  setAnimBool(idle_, grounded && speed < kWalkSpeed);

  const bool hit = probe(downpointLeft) || probe(downointRight);
  if (hit) {
    onground = true;
    allowJump = true;
    // Standing still on ground without a jump under way: the jumps are back.
    if (v.y == 0 && NoOfJumps != 0 && !animBool(jumping_)) NoOfJumps = 0;
    setAnimBool(doublejump_, false);
  } else {
    onground = false;
    if (!isInvoking("AllowJumpFalse")) invoke("AllowJumpFalse", kLedgeGrace);
  }

  if ((dirX <= -kTurnDeflection && facingRight) || (dirX >= kTurnDeflection && !facingRight)) flip();
}

void CatControl::onPhysicsStep() {
  cs::RigidBody* body = rb.get();
  if (!body) return;
  const cs::Vec2 v = body->velocity();
  const cs::Vec3 target(dirX * moveSpeed, v.y);
  const float dt = static_cast<float>(engine().time().deltaTime());
  const cs::Vec3 next = cs::smoothDamp(cs::Vec3(v), target, m_Velocity, m_MovementSmoothing, dt);
  body->setVelocity(next.xy());

  // Falling after the top of a jump pulls twice as hard.
  const bool falling = next.y < 0 && !onground;
  body->setGravityScale(falling ? gravityScaleValue * 2 : gravityScaleValue);
}

void CatControl::JumpUp() {
  if (NoOfJumps > 1 || animBool(damaged_)) return;
  cs::RigidBody* body = rb.get();
  if (NoOfJumps == 1) {
    if (body) {
      const cs::Vec2 v = body->velocity();
      float vy;
      if (v.y >= 15) {
        vy = v.y + jumpForceUp2;
      } else if (v.y > 0) {
        vy = jumpForceFlat;
        engine().log().info("flat");
      } else if (v.y >= -25) {
        vy = jumpForceFlat + 1.5f;
        engine().log().info("flat2");
      } else {
        vy = jumpForce2;
      }
      body->setVelocity({v.x, vy});
    }
    setAnimBool(jumping_, false);
    setAnimBool(doublejump_, true);
    playJumpSound();
  } else if (NoOfJumps == 0 && allowJump) {
    if (body) body->setVelocity({body->velocity().x, jumpForce1});
    onground = false;
    setAnimBool(jumping_, true);
    playJumpSound();
  }
  // A press after the grace time still counts as the first jump.
  ++NoOfJumps;
}

void CatControl::AllowJumpFalse() {
  if (!onground) allowJump = false;
}

void CatControl::flip() {
  gameObject().halfTurn();
  facingRight = !facingRight;
}

void CatControl::onContactBegin(const cs::Collision& collision) {
  const cs::GameObject* other = collision.gameObject;
  if (!other || collision.contacts.empty()) return;
  const bool landable = other->compareTag("ground") || other->compareTag("enemy") || other->compareTag("block");
  // Only a touch from above lands; a bump from the side keeps the jumps used.
  if (landable && collision.contacts[0].normal.y > 0) restoreJumps();
}

void CatControl::onTriggerBegin(cs::Collider& other) {
  if (other.gameObject().compareTag("enemy")) restoreJumps();
}

void CatControl::restoreJumps() {
  setAnimBool(jumping_, false);
  NoOfJumps = 0;
}

bool CatControl::probe(const cs::ObjectRef& point) {
  const cs::GameObject* p = point.get();
  if (!p) return false;
  return engine().physics().rayHits(p->position().xy(), {0, -1}, kProbeLength, ground);
}

const cs::AnimatorParam* CatControl::param(AnimBool& b) {
  cs::AnimationController* a = myanimator.get();
  if (!a) return nullptr;
  if (!b.looked) {
    b.param = a->findBool(b.name);
    b.looked = a->animator() != nullptr;  // a controller that failed to load is asked again
  }
  return &b.param;
}

bool CatControl::animBool(AnimBool& b) {
  const cs::AnimatorParam* p = param(b);
  return p && myanimator.get()->getBool(*p);
}

void CatControl::setAnimBool(AnimBool& b, bool value) {
  if (const cs::AnimatorParam* p = param(b)) myanimator.get()->setBool(*p, value);
}

void CatControl::playJumpSound() {
  if (cs::SoundSource* s = Jumpsound.get()) s->Play();
}
