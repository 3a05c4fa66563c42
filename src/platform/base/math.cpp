#include "platform/base/math.h"

namespace cs {
namespace {

// Shared pieces of the spring: the stiffness and the decay factor over one
// step. The polynomial stands in for exp(-omega*dt); it is close enough for
// the frame steps the game uses and much cheaper.
struct Spring {
  float omega;
  float decay;
};

Spring makeSpring(float& smoothTime, float deltaTime) {
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.0f / smoothTime;
  const float x = omega * deltaTime;
  return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

float lengthSquared(Vec2 v) { return v.x * v.x + v.y * v.y; }
float lengthSquared(Vec3 v) { return v.x * v.x + v.y * v.y + v.z * v.z; }
float dotOf(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
float dotOf(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

// The vector forms treat the offset as one quantity: the speed limit caps its
// length, and "passing the target" means the step ends on the far side of it.
template <typename V>
V smoothDampVector(V current, V target, V& velocity, float smoothTime, float deltaTime,
                   float maxSpeed) {
  const Spring s = makeSpring(smoothTime, deltaTime);
  const V originalTarget = target;

  V change = current - target;
  const float maxChange = std::max(0.0f, maxSpeed * smoothTime);
  const float changeSq = lengthSquared(change);
  if (changeSq > maxChange * maxChange) change = change * (maxChange / std::sqrt(changeSq));
  target = current - change;

  const V temp = (velocity + change * s.omega) * deltaTime;
  velocity = (velocity - temp * s.omega) * s.decay;
  V output = target + (change + temp) * s.decay;

  if (dotOf(originalTarget - current, output - originalTarget) > 0) {
    output = originalTarget;
    velocity = V{};
  }
  return output;
}

}  // namespace

float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed) {
  const Spring s = makeSpring(smoothTime, deltaTime);
  const float originalTarget = target;

  const float maxChange = std::max(0.0f, maxSpeed * smoothTime);
  const float change = std::clamp(current - target, -maxChange, maxChange);
  target = current - change;

  const float temp = (velocity + s.omega * change) * deltaTime;
  velocity = (velocity - s.omega * temp) * s.decay;
  float output = target + (change + temp) * s.decay;

  // Never overshoot: a step that would cross the target lands on it and stops.
  if ((originalTarget - current > 0.0f) == (output > originalTarget)) {
    output = originalTarget;
    velocity = 0.0f;
  }
  return output;
}

Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  return smoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime,
                float maxSpeed) {
  return smoothDampVector(current, target, velocity, smoothTime, deltaTime, maxSpeed);
}

}  // namespace cs
