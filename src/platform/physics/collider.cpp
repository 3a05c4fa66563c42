#include "platform/physics/collider.h"

#include "platform/base/checked_json.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"

namespace cs {

namespace {
// Narrower than this, physics cannot give a shape an area (sizes in units).
constexpr double kMinColliderSize = 0.01;
}  // namespace

void Collider::attached() { engine().physics().markDirty(*this); }

void Collider::activeChanged(bool) {
  engine().physics().markDirty(*this);
  // An object placed switched off while its tree is still being built: a
  // sync now would give every body built so far its default type and values
  // (a kinematic block would fall); the tree is synced whole once it is set.
  if (!gameObject().live()) return;
  engine().physics().syncAll();
  engine().physics().deliverPending();
}

void Collider::poseChanged() {
  // Moves the physics step writes back do not come here: moving with the
  // body that carries it changes nothing in the body's frame.
  engine().physics().markDirty(*this);
}

void Collider::detached() { engine().physics().forget(*this); }

void BoxCollider::describe(Describe<BoxCollider>& d) {
  describeCommon(d);
  d.field("size", &BoxCollider::size).range(kMinColliderSize, DataLimits::kMaxNumber);
}

std::vector<Collider::Piece> BoxCollider::pieces() const {
  const Vec2 h = size * 0.5f;
  return {{Piece::Polygon, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, 0, true, h}};
}

void CircleCollider::describe(Describe<CircleCollider>& d) {
  describeCommon(d);
  d.field("radius", &CircleCollider::radius).range(kMinColliderSize / 2, DataLimits::kMaxNumber);
}

std::vector<Collider::Piece> CircleCollider::pieces() const { return {{Piece::Circle, {{0, 0}}, radius, false, {}}}; }

void CapsuleCollider::describe(Describe<CapsuleCollider>& d) {
  describeCommon(d);
  d.field("size", &CapsuleCollider::size).range(kMinColliderSize, DataLimits::kMaxNumber).field("horizontal", &CapsuleCollider::horizontal);
}

std::vector<Collider::Piece> CapsuleCollider::pieces() const {
  const float length = horizontal ? size.x : size.y;
  const float width = horizontal ? size.y : size.x;
  const float r = width * 0.5f;
  const float reach = std::max(0.0f, length * 0.5f - r);
  const Vec2 axis = horizontal ? Vec2{1, 0} : Vec2{0, 1};
  std::vector<Piece> out;
  out.push_back({Piece::Circle, {axis * -reach}, r, false, {}});
  out.push_back({Piece::Circle, {axis * reach}, r, false, {}});
  if (reach > 0) {
    const Vec2 h = horizontal ? Vec2{reach, r} : Vec2{r, reach};
    out.push_back({Piece::Polygon, {{-h.x, -h.y}, {h.x, -h.y}, {h.x, h.y}, {-h.x, h.y}}, 0, true, h});
  }
  return out;
}

void PolygonCollider::describe(Describe<PolygonCollider>& d) {
  describeCommon(d);
  d.field("points", &PolygonCollider::points);
}

std::vector<Collider::Piece> PolygonCollider::pieces() const { return {{Piece::Polygon, points, 0, false, {}}}; }

void EdgeCollider::describe(Describe<EdgeCollider>& d) {
  describeCommon(d);
  d.field("points", &EdgeCollider::points).field("loop", &EdgeCollider::loop);
}

std::vector<Collider::Piece> EdgeCollider::pieces() const {
  std::vector<Piece> out;
  for (size_t i = 0; i + 1 < points.size(); ++i) out.push_back({Piece::Edge, {points[i], points[i + 1]}, 0, false, {}});
  if (loop && points.size() > 2) out.push_back({Piece::Edge, {points.back(), points.front()}, 0, false, {}});
  return out;
}

}  // namespace cs
