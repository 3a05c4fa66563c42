#include "platform/display/camera_brain.h"

#include <cmath>

#include "platform/display/camera.h"
#include "platform/display/camera_rig.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"

namespace cs {
namespace {

uint64_t nextActivation = 1;

// Moves the rig's wanted camera point toward its target: the target moves
// freely inside the dead zone (centred on the wanted point), and the point
// follows only by the amount the target left the zone.
void track(CameraRig& rig, float dt) {
  GameObject* target = rig.follow.get();
  const Vec2 aim = (target ? target->position().xy() : rig.gameObject().position().xy()) + rig.offset;
  if (!rig.placed) {
    rig.setDesired(aim);
    rig.velocity() = {};
    rig.placed = true;
    return;
  }
  const Vec2 cur = rig.desired();
  auto goalOn = [](float c, float a, float zone) {
    const float half = std::max(0.0f, zone) * 0.5f;
    if (a > c + half) return a - half;
    if (a < c - half) return a + half;
    return c;
  };
  const Vec2 goal{goalOn(cur.x, aim.x, rig.deadZone.x), goalOn(cur.y, aim.y, rig.deadZone.y)};
  Vec2& v = rig.velocity();
  Vec2 next;
  next.x = rig.damping.x <= 0 ? goal.x : smoothDamp(cur.x, goal.x, v.x, rig.damping.x, dt);
  next.y = rig.damping.y <= 0 ? goal.y : smoothDamp(cur.y, goal.y, v.y, rig.damping.y, dt);
  if (rig.damping.x <= 0) v.x = 0;
  if (rig.damping.y <= 0) v.y = 0;
  rig.setDesired(next);
}

}  // namespace

void CameraRig::attached() {
  activation_ = nextActivation++;
  engine().services().addRig(this);
}
void CameraRig::detached() { engine().services().removeRig(this); }
void CameraRig::activeChanged(bool activeInHierarchy) {
  if (activeInHierarchy) activation_ = nextActivation++;
  placed = false;  // a rig switched back on starts again at its target
}

void CameraBrain::sceneCleared() {
  const GameObject* o = liveObject_.get();
  if (o && !o->destroyed()) return;  // kept across scenes
  live_ = nullptr;
  liveObject_ = {};
}

void CameraBrain::update(float dt) {
  CameraRig* best = nullptr;
  for (CameraRig* rig : engine_.services().rigs()) {
    const GameObject& o = rig->gameObject();
    if (o.destroyed() || !o.activeInHierarchy()) continue;
    track(*rig, dt);
    if (!best || rig->priority > best->priority ||
        (rig->priority == best->priority && rig->activation() > best->activation()))
      best = rig;
  }
  if (!liveObject_.get()) live_ = nullptr;
  Camera* cam = Camera::main(engine_);
  if (!best) {
    live_ = nullptr;
    liveObject_ = {};
    blendLeft_ = 0;
    driven_ = false;
    return;
  }
  if (!cam) return;
  GameObject& camObject = cam->gameObject();
  if (best != live_) {
    // A first rig cuts; a change of rig blends from the camera's pose now.
    const bool hadRig = driven_;
    live_ = best;
    liveObject_ = best->gameObject().ref();
    blendFrom_ = camObject.position().xy();
    blendFromSize_ = cam->orthographicSize;
    blendDuration_ = hadRig ? std::max(0.0f, best->blendTime) : 0;
    blendLeft_ = blendDuration_;
  }
  Vec2 pos = best->desired();
  float size = best->orthographicSize;
  if (blendLeft_ > 0) {
    blendLeft_ = std::max(0.0f, blendLeft_ - dt);
    const float t = 1 - blendLeft_ / blendDuration_;
    pos = blendFrom_ + (pos - blendFrom_) * t;
    size = blendFromSize_ + (size - blendFromSize_) * t;
  }
  camObject.setPosition({pos.x, pos.y, camObject.position().z});
  cam->orthographicSize = size;
  driven_ = true;
}

}  // namespace cs
