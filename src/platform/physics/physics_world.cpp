#include "platform/physics/physics_world.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "platform/core/engine.h"
#include "platform/physics/box2d_native.h"
#include "platform/physics/collider.h"
#include "platform/physics/contact_pairs.h"
#include "platform/physics/ray_index.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/time_of_impact.h"

namespace cs {
namespace {

// Every number handed to Box2D passes here or through physicsSafe(): Box2D
// asserts on infinities and NaN, which no data or game rule may cause.
b2Vec2 toB2(Vec2 v) { return {physicsSafe(v.x), physicsSafe(v.y)}; }
// Below this (in units) a shape has no area Box2D can work with.
constexpr float kMinShapeSize = 0.005f;
Vec2 fromB2(b2Vec2 v) { return {v.x, v.y}; }
// A fixture's user data is its collider, with the low bit set when the
// fixture's category bit does not name its object's layer alone (layers
// from 15 up share the last bit; a layer below 0 has none): only then does
// a ray cast have to ask the object which layer it is on.
constexpr uintptr_t kAskObjectLayer = 1;
Collider* colliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer & ~kAskObjectLayer); }
uintptr_t fixtureData(Collider& c, int layer) {
  const bool categoryIsLayer = layer >= 0 && layer < 15;
  return reinterpret_cast<uintptr_t>(&c) | (categoryIsLayer ? 0 : kAskObjectLayer);
}

}  // namespace

struct PhysicsWorld::NativeWorld : b2World {
  using b2World::b2World;
  // Ray casts look through these, sorted again only when stale: the fixed
  // shapes when the world's make-up changed, the moving ones too. A step or
  // a body put elsewhere only moves the moving shapes: their boxes are read
  // again.
  RayIndex fixedRays, movingRays;
  bool fixedRaysStale = true, movingRaysStale = true, movingBoxesStale = true;
  void shapesChanged() { fixedRaysStale = movingRaysStale = true; }
  void shapesChanged(const b2Body* body) {
    (body->GetType() == b2_staticBody ? fixedRaysStale : movingRaysStale) = true;
  }
  void bodyMoved(const b2Body* body) {
    if (body->GetType() == b2_staticBody) fixedRaysStale = true;
    else if (body->GetFixtureList()) movingBoxesStale = true;  // a body of no shapes is in no ray's way
  }
};

// A recorded contact event. The colliders' objects are held by handle: an
// event whose object is gone by the time of delivery is skipped, never read.
struct PhysicsWorld::Event {
  enum Kind { ContactBegin, ContactEnd, TriggerBegin, TriggerEnd } kind;
  Collider* a;
  Collider* b;
  std::vector<ContactPoint> pointsIntoA;
  ObjectRef objectA, objectB;

  Event(Kind k, Collider* ca, Collider* cb, std::vector<ContactPoint> points = {})
      : kind(k), a(ca), b(cb), pointsIntoA(std::move(points)), objectA(ca->gameObject().ref()),
        objectB(cb->gameObject().ref()) {}
  bool live() const { return objectA.get() && objectB.get(); }
};

// Records what Box2D reports; nothing of game code runs inside a step. A
// collider pair touching through several fixtures counts as one contact.
// Each collider finds its own pairs (ContactPairs), so ending them costs
// what it holds, not what the whole world holds.
class PhysicsWorld::Listener : public b2ContactListener {
 public:
  std::vector<Event> events;
  ContactPairs pairs;

  void BeginContact(b2Contact* c) override { record(c, true); }
  void EndContact(b2Contact* c) override { record(c, false); }

  void record(b2Contact* c, bool begin) {
    Collider* a = colliderOf(c->GetFixtureA());
    Collider* b = colliderOf(c->GetFixtureB());
    if (!a || !b || a == b) return;
    const bool trigger = c->GetFixtureA()->IsSensor() || c->GetFixtureB()->IsSensor();
    const uint32_t slot = pairs.find(*a, *b);
    if (begin) {
      if (slot == ContactPairs::kNone) {
        pairs.begin(*a, *b, trigger);
        Event e{trigger ? Event::TriggerBegin : Event::ContactBegin, a, b, {}};
        if (!trigger) {
          b2WorldManifold wm;
          c->GetWorldManifold(&wm);
          for (int i = 0; i < c->GetManifold()->pointCount; ++i)
            e.pointsIntoA.push_back({fromB2(wm.points[i]), fromB2(-wm.normal)});
        }
        events.push_back(std::move(e));
      } else {
        ++pairs.at(slot).fixtures;
      }
    } else if (slot != ContactPairs::kNone) {
      if (--pairs.at(slot).fixtures > 0) return;
      end(slot);
    }
  }

  // The world goes whole: its pairs go without ending (nobody is left to
  // hear of it).
  void forgetPairs() { pairs.clear(); }

  // Every pair of `c` ends, in the order they began.
  void endAll(const Collider& c) {
    ending_.clear();
    pairs.forEachOf(c, [this](uint32_t slot) { ending_.push_back(slot); });
    for (uint32_t slot : ending_) end(slot);
  }

 private:
  void end(uint32_t slot) {
    const ContactPairs::Pair& p = pairs.at(slot);
    events.push_back({p.trigger ? Event::TriggerEnd : Event::ContactEnd, p.a, p.b, {}});
    pairs.end(slot);
  }
  std::vector<uint32_t> ending_;  // endAll's list, reused
};

PhysicsWorld::PhysicsWorld(Engine& engine, const PhysicsSettings& settings)
    : engine_(engine), settings_(settings), world_(std::make_unique<NativeWorld>(toB2(settings.gravity))),
      listener_(std::make_unique<Listener>()) {
  checkTimeOfImpact();
  world_->SetContactListener(listener_.get());
}

PhysicsWorld::~PhysicsWorld() {
  world_->SetContactListener(nullptr);
  world_.reset();
}

size_t PhysicsWorld::bodyCount() const { return static_cast<size_t>(world_->GetBodyCount()); }

void PhysicsWorld::shapesChanged() { world_->shapesChanged(); }

void PhysicsWorld::track(GameObject& o) {
  for (auto& c : o.components()) {
    if (auto* b = dynamic_cast<RigidBody*>(c.get())) markDirty(*b);
    if (auto* col = dynamic_cast<Collider*>(c.get())) markDirty(*col);
  }
}

void PhysicsWorld::markDirty(RigidBody& b) {
  b.dirty_ = true;
  if (b.queued_) return;
  b.queued_ = true;
  b.dirtySlot_ = dirtyBodies_.size();
  dirtyBodies_.push_back(&b);
}

void PhysicsWorld::markDirty(Collider& c) {
  c.dirty_ = true;
  if (c.queued_) return;
  c.queued_ = true;
  c.dirtySlot_ = static_cast<uint32_t>(dirtyColliders_.size());
  dirtyColliders_.push_back(&c);
}

void PhysicsWorld::forget(RigidBody& b) {
  if (b.queued_) dirtyBodies_[b.dirtySlot_] = nullptr;
  b.queued_ = false;
  if (b.body_ && b.bodyWorld_ != worldNumber_) b.body_ = nullptr;  // went with its world
  if (!b.body_) return;
  bodies_[b.bodySlot_] = nullptr;
  ++bodyHoles_;
  // The body takes its fixtures with it; the colliders must not touch them.
  for (b2Fixture* f = native(b.body_)->GetFixtureList(); f; f = f->GetNext())
    if (Collider* c = colliderOf(f)) {
      c->fixtures_.clear();
      c->host_ = nullptr;
      if (!c->gameObject().destroyed()) markDirty(*c);
    }
  world_->shapesChanged(native(b.body_));
  world_->DestroyBody(native(b.body_));
  b.body_ = nullptr;
}

void PhysicsWorld::forget(Collider& c) {
  if (c.queued_) dirtyColliders_[c.dirtySlot_] = nullptr;
  c.queued_ = false;
  if (c.builtWorld_ != 0 && c.builtWorld_ != worldNumber_) {  // its fixtures and pairs went with their world
    c.fixtures_.clear();
    c.host_ = nullptr;
    c.staticBody_ = nullptr;
    c.firstPair_ = Collider::kNoPair;
    return;
  }
  destroyFixtures(c);
  // Pairs of a collider whose fixtures are already gone (its body went
  // first) end here, in the order they began.
  listener_->endAll(c);
}

bool PhysicsWorld::dropIfAllFreeing() {
  if (world_->GetBodyCount() == 0) return false;
  // Every body belongs to a rigid body or a static collider; the world stays
  // if one of them is on an object outside the batch (few: what is kept
  // across scenes).
  for (const GameObject* o : engine_.objects()) {
    if (o->freeing()) continue;
    for (const auto& c : o->components()) {
      if (const auto* rb = dynamic_cast<const RigidBody*>(c.get()); rb && rb->body_) return false;
      if (const auto* col = dynamic_cast<const Collider*>(c.get()); col && col->staticBody_) return false;
    }
  }
  // Box2D would take each proxy out of its tree and each contact off its
  // lists, one body at a time; its destructor frees them in blocks. No
  // ending contact is lost: every receiver is in the batch, and receivers
  // being destroyed get no events. The bodies and colliders are not visited
  // here: each forgets its old world's pointers when it is detached, as the
  // batch is freed, without reading them.
  ++worldNumber_;
  bodies_.clear();
  bodyHoles_ = 0;
  listener_->forgetPairs();
  // Made afresh where the old one stood: a Box2D world is over 100 KB, and
  // asking the heap for that much at once makes it sort every small block
  // just freed.
  world_->SetContactListener(nullptr);
  NativeWorld* at = world_.get();
  at->~NativeWorld();
  new (at) NativeWorld(toB2(settings_.gravity));
  world_->SetContactListener(listener_.get());
  return true;
}

void PhysicsWorld::destroyFixtures(Collider& c) {
  if (c.host_ && c.host_->body_ && !c.fixtures_.empty()) world_->shapesChanged(native(c.host_->body_));
  if (c.staticBody_) world_->shapesChanged(native(c.staticBody_));
  if (c.host_ && c.host_->body_) {
    for (NativeFixture* f : c.fixtures_) native(c.host_->body_)->DestroyFixture(native(f));
    if (!c.fixtures_.empty()) applyMass(*c.host_);
  }
  c.fixtures_.clear();
  if (c.staticBody_) {
    world_->DestroyBody(native(c.staticBody_));
    c.staticBody_ = nullptr;
  }
}

void PhysicsWorld::build(RigidBody& b) {
  GameObject& o = b.gameObject();
  const Pose pose = o.worldPose();
  if (!b.body_) {
    b2BodyDef def;
    def.type = b.bodyType == "static" ? b2_staticBody : b.bodyType == "kinematic" ? b2_kinematicBody : b2_dynamicBody;
    def.position = toB2(pose.position.xy());
    def.angle = physicsSafe(pose.rotation.degrees * kDegToRad);
    def.gravityScale = physicsSafe(b.gravityScale);
    def.linearDamping = std::max(0.0f, physicsSafe(b.linearDrag));
    def.angularDamping = std::max(0.0f, physicsSafe(b.angularDrag));
    def.fixedRotation = b.freezeRotation;
    def.bullet = b.continuous && !(b.continuousAbove > 0);
    def.linearVelocity = toB2(b.pendingVelocity_);
    def.angularVelocity = physicsSafe(b.pendingAngular_ * kDegToRad);
    def.enabled = o.activeInHierarchy();
    def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Component*>(&b));
    b.body_ = opaque(world_->CreateBody(&def));
    b.bodyWorld_ = worldNumber_;
    b.bodySlot_ = bodies_.size();
    bodies_.push_back(&b);
    applyMass(b);
  } else {
    b2Body* body = native(b.body_);
    body->SetTransform(toB2(pose.position.xy()), physicsSafe(pose.rotation.degrees * kDegToRad));
    world_->bodyMoved(body);
    // Box2D keeps a moved body asleep: a crate put back up would hang in the air.
    if (body->GetType() != b2_staticBody) body->SetAwake(true);
  }
  b.dirty_ = false;
}

void PhysicsWorld::applyMass(RigidBody& b) {
  if (!b.body_ || native(b.body_)->GetType() != b2_dynamicBody) return;
  native(b.body_)->ResetMassData();
  b2MassData md;
  native(b.body_)->GetMassData(&md);
  const float mass = b.mass > 0 && b.mass <= 1e9f ? b.mass : 1;
  const float centre2 = b2Dot(md.center, md.center);
  const float rotational = md.mass > 0 ? (md.I - md.mass * centre2) * (mass / md.mass) : mass * 0.1f;
  md.I = rotational + mass * centre2;
  // Box2D asserts that the inertia about the centre stays above zero; shapes
  // far from their body can round it away, and then the body does not turn.
  if (!(rotational > 0) || !std::isfinite(md.I) || !(md.I - mass * centre2 > 0)) md.I = 0;
  md.mass = mass;
  native(b.body_)->SetMassData(&md);
}

void PhysicsWorld::build(Collider& c) {
  c.dirty_ = false;
  GameObject& o = c.gameObject();
  if (o.destroyed()) return;
  if (c.builtWorld_ != worldNumber_) c.firstPair_ = Collider::kNoPair;  // its pairs went with their world
  c.builtWorld_ = worldNumber_;
  RigidBody* host = o.getComponentInParent<RigidBody>();
  if (host && host->gameObject().destroyed()) host = nullptr;
  if (!o.activeInHierarchy()) {
    destroyFixtures(c);
    return;
  }
  if (host != c.host_) destroyFixtures(c);
  c.host_ = host;

  b2Body* body = nullptr;
  Pose bodyPose;
  if (host) {
    if (!host->body_ || host->dirty_) build(*host);
    body = native(host->body_);
    bodyPose = host->gameObject().worldPose();
  } else {
    bodyPose = o.worldPose();
    if (!c.staticBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Component*>(&c));
      c.staticBody_ = opaque(world_->CreateBody(&def));
    }
    body = native(c.staticBody_);
    body->SetTransform(toB2(bodyPose.position.xy()), physicsSafe(bodyPose.rotation.degrees * kDegToRad));
  }
  // Geometry in the body's frame: the body carries position and angle; the
  // half-turn and scale are baked into the shapes.
  const Pose colliderPose = o.worldPose();
  const Rotation toBody{-bodyPose.rotation.degrees, false};
  auto inBody = [&](Vec2 local) { return toBody.apply(colliderPose.apply(local + c.offset) - bodyPose.position.xy()); };
  const float relAngle = colliderPose.rotation.degrees - bodyPose.rotation.degrees;
  const float radiusScale = std::max(std::abs(colliderPose.scale.x), std::abs(colliderPose.scale.y));

  std::vector<Collider::Piece> pieces = c.pieces();
  std::vector<std::unique_ptr<b2Shape>> shapes;
  for (const Collider::Piece& p : pieces) {
    const auto degenerate = [&](const char* what) {
      engine_.log().error("collider on \"" + o.path() + "\": " + what + " (scale " + std::to_string(colliderPose.scale.x) +
                          ", " + std::to_string(colliderPose.scale.y) + "); left out of physics");
    };
    if (p.kind == Collider::Piece::Circle) {
      if (!(physicsSafe(p.radius * radiusScale) >= kMinShapeSize / 2)) {
        degenerate("a circle too small to collide");
        continue;
      }
      auto s = std::make_unique<b2CircleShape>();
      s->m_p = toB2(inBody(p.points[0]));
      s->m_radius = physicsSafe(p.radius * radiusScale);
      shapes.push_back(std::move(s));
    } else if (p.kind == Collider::Piece::Edge) {
      const b2Vec2 a = toB2(inBody(p.points[0])), b = toB2(inBody(p.points[1]));
      if (!(b2Distance(a, b) >= kMinShapeSize)) {
        degenerate("an edge too short to collide");
        continue;
      }
      auto s = std::make_unique<b2EdgeShape>();
      s->SetTwoSided(a, b);
      shapes.push_back(std::move(s));
    } else if (p.axisBox && relAngle == 0) {
      const float hx = physicsSafe(std::abs(p.halfSize.x * colliderPose.scale.x));
      const float hy = physicsSafe(std::abs(p.halfSize.y * colliderPose.scale.y));
      if (!(hx >= kMinShapeSize / 2 && hy >= kMinShapeSize / 2)) {
        degenerate("a box too thin to collide");
        continue;
      }
      auto s = std::make_unique<b2PolygonShape>();
      const Vec2 centre = inBody({0, 0});
      s->SetAsBox(hx, hy, toB2(centre), 0);
      shapes.push_back(std::move(s));
    } else {
      if (p.points.size() < 3 || p.points.size() > b2_maxPolygonVertices) {
        engine_.log().error("collider on \"" + o.path() + "\": a polygon needs 3 to 8 points");
        continue;
      }
      b2Vec2 pts[b2_maxPolygonVertices];
      float area2 = 0;
      for (size_t i = 0; i < p.points.size(); ++i) pts[i] = toB2(inBody(p.points[i]));
      float diameter = 0;
      for (size_t i = 0; i < p.points.size(); ++i) {
        area2 += b2Cross(pts[i], pts[(i + 1) % p.points.size()]);
        for (size_t k = 0; k < i; ++k) diameter = std::max(diameter, b2Distance(pts[i], pts[k]));
      }
      // Thin as well as small polygons are refused: Box2D merges points
      // closer than its slop and asserts when fewer than three are left.
      if (!(std::abs(area2) >= 4 * b2_linearSlop * b2_linearSlop) || !(std::abs(area2) >= 4 * b2_linearSlop * diameter)) {
        engine_.log().error("collider on \"" + o.path() + "\": the polygon is too thin or degenerate");
        continue;
      }
      auto s = std::make_unique<b2PolygonShape>();
      s->Set(pts, static_cast<int>(p.points.size()));
      shapes.push_back(std::move(s));
    }
  }

  b2Filter filter;
  const int layer = std::clamp(o.layer(), 0, 31);
  filter.categoryBits = static_cast<uint16_t>(1u << std::min(layer, 15));
  filter.maskBits = static_cast<uint16_t>(settings_.collides[layer] & 0xFFFF);

  // Same pieces as before: reshape in place so that touching contacts go on
  // (a turning hero keeps standing on the ground).
  bool inPlace = c.fixtures_.size() == shapes.size();
  for (size_t i = 0; inPlace && i < shapes.size(); ++i)
    inPlace = native(c.fixtures_[i])->GetType() == shapes[i]->GetType();
  if (inPlace) {
    for (size_t i = 0; i < shapes.size(); ++i) {
      b2Fixture* f = native(c.fixtures_[i]);
      switch (shapes[i]->GetType()) {
        case b2Shape::e_circle: *static_cast<b2CircleShape*>(f->GetShape()) = *static_cast<b2CircleShape*>(shapes[i].get()); break;
        case b2Shape::e_edge: *static_cast<b2EdgeShape*>(f->GetShape()) = *static_cast<b2EdgeShape*>(shapes[i].get()); break;
        case b2Shape::e_polygon: *static_cast<b2PolygonShape*>(f->GetShape()) = *static_cast<b2PolygonShape*>(shapes[i].get()); break;
        default: break;
      }
      f->SetSensor(c.isTrigger);
      f->SetFriction(std::max(0.0f, physicsSafe(c.friction)));
      f->SetRestitution(std::max(0.0f, physicsSafe(c.bounciness)));
      const b2Filter& old = f->GetFilterData();
      if (old.categoryBits != filter.categoryBits || old.maskBits != filter.maskBits) f->SetFilterData(filter);
      f->GetUserData().pointer = fixtureData(c, o.layer());
    }
    body->SetTransform(body->GetPosition(), body->GetAngle());  // refreshes the broad-phase boxes
  } else {
    destroyFixtures(c);
    if (!host && !c.staticBody_) {
      b2BodyDef def;
      def.type = b2_staticBody;
      def.position = toB2(bodyPose.position.xy());
      def.angle = bodyPose.rotation.degrees * kDegToRad;
      def.userData.pointer = reinterpret_cast<uintptr_t>(static_cast<Component*>(&c));
      c.staticBody_ = opaque(world_->CreateBody(&def));
      body = native(c.staticBody_);
    }
    for (auto& s : shapes) {
      b2FixtureDef def;
      def.shape = s.get();
      def.density = 1;
      def.friction = std::max(0.0f, physicsSafe(c.friction));
      def.restitution = std::max(0.0f, physicsSafe(c.bounciness));
      def.isSensor = c.isTrigger;
      def.filter = filter;
      def.userData.pointer = fixtureData(c, o.layer());
      c.fixtures_.push_back(opaque(body->CreateFixture(&def)));
    }
  }
  world_->shapesChanged(body);
  if (host) applyMass(*host);
}

void PhysicsWorld::syncDirty() {
  // Bodies first, so that their colliders find them placed. What a build
  // marks dirty again waits in the fresh queue for the next sync.
  // The queues trade places with spare ones, so that a body moved every
  // frame costs the heap nothing.
  std::vector<RigidBody*> bodies;
  bodies.swap(spareBodies_);
  bodies.swap(dirtyBodies_);
  for (RigidBody* b : bodies)
    if (b) b->queued_ = false;
  for (RigidBody* b : bodies)
    if (b && !b->gameObject().destroyed()) build(*b);
  bodies.clear();
  spareBodies_.swap(bodies);
  std::vector<Collider*> colliders;
  colliders.swap(spareColliders_);
  colliders.swap(dirtyColliders_);
  for (Collider* c : colliders)
    if (c) c->queued_ = false;
  for (Collider* c : colliders)
    if (c) build(*c);
  colliders.clear();
  spareColliders_.swap(colliders);
}

void PhysicsWorld::compactBodies() {
  if (bodyHoles_ == 0) return;
  size_t kept = 0;
  for (RigidBody* b : bodies_) {
    if (!b) continue;
    b->bodySlot_ = kept;
    bodies_[kept++] = b;
  }
  bodies_.resize(kept);
  bodyHoles_ = 0;
}

void PhysicsWorld::step(double dt) {
  syncAll();
  compactBodies();
  lastQueries_.swap(queries_);
  queries_.clear();
  lastQueryCount_ = queryCount_;
  queryCount_ = 0;
  const float h = static_cast<float>(dt);
  for (RigidBody* b : bodies_) {
    if (b && b->body_ && b->continuous && b->continuousAbove > 0) {
      const float above = b->continuousAbove;
      native(b->body_)->SetBullet(native(b->body_)->GetLinearVelocity().LengthSquared() >= above * above);
    }
    if (!b || !b->moveTarget_ || !b->body_) continue;
    native(b->body_)->SetLinearVelocity(toB2((*b->moveTarget_ - fromB2(native(b->body_)->GetPosition())) / h));
    native(b->body_)->SetAwake(true);
  }
  world_->Step(h, kVelocityIterations, kPositionIterations);
  world_->movingBoxesStale = true;
  for (RigidBody* b : bodies_) {
    if (!b) continue;
    b2Body* body = native(b->body_);
    if (!body || body->GetType() == b2_staticBody || !body->IsEnabled()) continue;
    if (b->moveTarget_) {
      body->SetTransform(toB2(*b->moveTarget_), body->GetAngle());
      body->SetLinearVelocity({0, 0});
      b->moveTarget_.reset();
    }
    if (!body->IsAwake()) continue;
    GameObject& o = b->gameObject();
    const Pose pose = o.worldPose();
    const Vec2 p = fromB2(body->GetPosition());
    const float degrees = body->GetAngle() / kDegToRad;
    const Vec3 position{p.x, p.y, pose.position.z};
    const Rotation rotation{degrees, pose.rotation.turned};
    const bool moved = p != pose.position.xy();
    const bool turned = !b->freezeRotation && degrees != pose.rotation.degrees;
    if (moved || turned) o.followBody(moved ? &position : nullptr, turned ? &rotation : nullptr);
  }
  dispatch();
  // Stays: every overlap that began before this step, in begin order.
  Engine::DeferFrees hold(engine_);
  ContactPairs& pairs = listener_->pairs;
  stayKeys_.clear();
  pairs.forEachOverlap([&](uint32_t slot) { stayKeys_.push_back({slot, pairs.at(slot).sequence}); });
  for (const auto& [slot, sequence] : stayKeys_) {
    if (!pairs.holds(slot, sequence)) continue;  // ended by an earlier receiver
    ContactPairs::Pair& p = pairs.at(slot);
    if (p.fresh) {
      p.fresh = false;
      continue;
    }
    Collider* a = p.a;
    Collider* b = p.b;
    for (Collider* self : {a, b}) {
      Collider* other = self == a ? b : a;
      GameObject& so = self->gameObject();
      if (!so.destroyed()) engine_.deliverTrigger(so, *other, 1);
      if (RigidBody* host = self->attachedRigidbody(); host && &host->gameObject() != &so && !host->gameObject().destroyed())
        engine_.deliverTrigger(host->gameObject(), *other, 1);
    }
  }
  dispatch();
}

void PhysicsWorld::deliverPending() { dispatch(); }

void PhysicsWorld::dispatch() {
  if (dispatching_) return;  // the outer loop picks up what is added meanwhile
  dispatching_ = true;
  // Receivers may destroy anything; nothing is freed until delivery ends.
  Engine::DeferFrees hold(engine_);
  for (size_t i = 0; i < listener_->events.size(); ++i) {
    const Event e = listener_->events[i];
    if (!e.live()) continue;
    for (int side = 0; side < 2; ++side) {
      Collider* self = side == 0 ? e.a : e.b;
      Collider* other = side == 0 ? e.b : e.a;
      GameObject& so = self->gameObject();
      GameObject* receivers[2] = {&so, nullptr};
      if (RigidBody* host = self->attachedRigidbody(); host && &host->gameObject() != &so) receivers[1] = &host->gameObject();
      for (GameObject* r : receivers) {
        if (!r || r->destroyed()) continue;
        switch (e.kind) {
          case Event::ContactBegin:
          case Event::ContactEnd: {
            Collision c;
            c.collider = other;
            c.gameObject = &other->gameObject();
            c.rigidbody = other->attachedRigidbody();
            c.ownCollider = self;
            for (const ContactPoint& p : e.pointsIntoA)
              c.contacts.push_back(side == 0 ? p : ContactPoint{p.point, -p.normal});
            engine_.deliverContact(*r, c, e.kind == Event::ContactBegin);
            break;
          }
          case Event::TriggerBegin: engine_.deliverTrigger(*r, *other, 0); break;
          case Event::TriggerEnd: engine_.deliverTrigger(*r, *other, 2); break;
        }
      }
    }
  }
  listener_->events.clear();
  dispatching_ = false;
}

namespace {
// A ray's walk through the shapes the ray index hands it. Triggers are not
// in the index unless rays hit triggers; other layers are passed over on the
// category bit each shape carries, and a collider and its object are looked
// at only for the nearest hit, at the end. Told that any hit will do, it
// stops at the first.
struct RayWalk {
  LayerMask mask;
  bool anyHit = false;
  b2Fixture* nearest = nullptr;
  float fraction = 0;
  b2Vec2 normal;
  float operator()(const RayIndex::Entry& e, const b2RayCastInput& input) {
    if (!counts(e)) return input.maxFraction;
    b2RayCastOutput output;
    if (!e.fixture->RayCast(&output, input, e.child)) return input.maxFraction;
    nearest = e.fixture;
    fraction = output.fraction;
    normal = output.normal;
    return anyHit ? RayIndex::kStop : fraction;
  }
  bool counts(const RayIndex::Entry& e) const {
    if (e.askOwner) return mask.contains(reinterpret_cast<Collider*>(e.userData & ~kAskObjectLayer)->gameObject().layer());
    return (mask.bits & e.category) != 0;
  }
};
}  // namespace

bool PhysicsWorld::castRay(Vec2 origin, Vec2 direction, float distance, LayerMask mask, bool anyHit, RaycastHit* hit) {
  syncAll();
  // Most rays point along an axis: a unit direction needs no root and no
  // division (both give exactly 1 and `distance` there).
  const float lengthSquared = direction.x * direction.x + direction.y * direction.y;
  const float len = lengthSquared == 1.0f ? 1.0f : std::sqrt(lengthSquared);
  if (!(len > 0 && distance > 0)) return false;
  const Vec2 end = origin + direction * (len == 1.0f ? distance : distance / len);
  RayWalk walk;
  walk.mask = mask;
  walk.anyHit = anyHit;
  b2RayCastInput input;
  input.p1 = toB2(origin);
  input.p2 = toB2(end);
  input.maxFraction = 1.0f;
  // A ray of no length has nothing to hit (a far-off origin can round one
  // away), nor has one that runs out to the far limit.
  const bool finite = std::isfinite(input.p1.x - input.p2.x) && std::isfinite(input.p1.y - input.p2.y);
  if (finite && b2DistanceSquared(input.p1, input.p2) > 0) {
    // The nearest of the shapes the ray's columns hold, fixed and moving.
    NativeWorld& w = *world_;
    if (w.fixedRaysStale) sortFixedShapes();
    if (w.movingRaysStale) sortMovingShapes();
    else if (w.movingBoxesStale) {
      w.movingRays.refreshBoxes();
      w.movingBoxesStale = false;
    }
    const auto wanted = static_cast<uint16>(mask.bits & 0xFFFF);
    input.maxFraction = w.fixedRays.cast(input, wanted, walk);
    if (!(anyHit && walk.nearest)) w.movingRays.cast(input, wanted, walk);
  }
  if (walk.nearest && hit) {
    Collider* c = colliderOf(walk.nearest);
    const b2Vec2 point = (1.0f - walk.fraction) * input.p1 + walk.fraction * input.p2;
    *hit = RaycastHit{c, &c->gameObject(), fromB2(point), fromB2(walk.normal), walk.fraction * distance};
  }
  noteQuery({false, origin, end, 0, walk.nearest != nullptr});
  return walk.nearest != nullptr;
}

std::optional<RaycastHit> PhysicsWorld::raycast(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  RaycastHit hit;
  if (!castRay(origin, direction, distance, mask, false, &hit)) return std::nullopt;
  return hit;
}

bool PhysicsWorld::rayHits(Vec2 origin, Vec2 direction, float distance, LayerMask mask) {
  return castRay(origin, direction, distance, mask, true, nullptr);
}

void PhysicsWorld::sortFixedShapes() {
  RayIndex& rays = world_->fixedRays;
  rays.clear();
  for (b2Body* body = world_->GetBodyList(); body; body = body->GetNext())
    if (body->GetType() == b2_staticBody) rays.add(*body, settings_.queriesHitTriggers, kAskObjectLayer);
  rays.sortIntoColumns();
  world_->fixedRaysStale = false;
}

// Only bodies of rigid bodies move; the world's other bodies are static
// colliders', not worth walking past each step.
void PhysicsWorld::sortMovingShapes() {
  RayIndex& rays = world_->movingRays;
  rays.clear();
  for (RigidBody* b : bodies_)
    if (b && b->body_ && native(b->body_)->GetType() != b2_staticBody)
      rays.add(*native(b->body_), settings_.queriesHitTriggers, kAskObjectLayer);
  rays.sortIntoColumns();
  world_->movingRaysStale = world_->movingBoxesStale = false;
}

std::vector<Collider*> PhysicsWorld::overlapCircle(Vec2 centre, float radius, LayerMask mask) {
  syncAll();
  b2CircleShape circle;
  circle.m_radius = radius;
  b2Transform at;
  at.Set(toB2(centre), 0);
  struct Callback : b2QueryCallback {
    std::vector<b2Fixture*> found;
    bool ReportFixture(b2Fixture* f) override {
      found.push_back(f);
      return true;
    }
  } cb;
  b2AABB box;
  box.lowerBound = toB2(centre - Vec2{radius, radius});
  box.upperBound = toB2(centre + Vec2{radius, radius});
  world_->QueryAABB(&cb, box);
  std::vector<Collider*> out;
  for (b2Fixture* f : cb.found) {
    Collider* c = colliderOf(f);
    if (!c || (f->IsSensor() && !settings_.queriesHitTriggers) || !mask.contains(c->gameObject().layer())) continue;
    if (std::find(out.begin(), out.end(), c) != out.end()) continue;
    bool touches = false;
    for (int child = 0; child < f->GetShape()->GetChildCount() && !touches; ++child)
      touches = b2TestOverlap(&circle, 0, f->GetShape(), child, at, f->GetBody()->GetTransform());
    if (touches) out.push_back(c);
  }
  // Creation order of the objects, then order on the object.
  auto rank = [](Collider* c) {
    const auto& comps = c->gameObject().components();
    size_t i = 0;
    while (i < comps.size() && comps[i].get() != c) ++i;
    return std::make_pair(c->gameObject().sequence(), i);
  };
  std::sort(out.begin(), out.end(), [&](Collider* a, Collider* b) { return rank(a) < rank(b); });
  noteQuery({true, centre, centre, radius, !out.empty()});
  return out;
}

std::vector<PhysicsWorld::ShapeOutline> PhysicsWorld::shapeOutlines() const {
  std::vector<ShapeOutline> out;
  for (const b2Body* body = world_->GetBodyList(); body; body = body->GetNext()) {
    const b2Transform& xf = body->GetTransform();
    for (const b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      ShapeOutline o;
      o.kind = f->IsSensor() ? ShapeOutline::Trigger
               : body->GetType() == b2_staticBody ? ShapeOutline::Fixed
                                                  : ShapeOutline::Moving;
      const b2Shape* shape = f->GetShape();
      switch (shape->GetType()) {
        case b2Shape::e_circle: {
          auto* c = static_cast<const b2CircleShape*>(shape);
          o.circle = true;
          o.centre = fromB2(b2Mul(xf, c->m_p));
          o.radius = c->m_radius;
          break;
        }
        case b2Shape::e_polygon: {
          auto* poly = static_cast<const b2PolygonShape*>(shape);
          o.closed = true;
          for (int i = 0; i < poly->m_count; ++i) o.points.push_back(fromB2(b2Mul(xf, poly->m_vertices[i])));
          break;
        }
        case b2Shape::e_edge: {
          auto* e = static_cast<const b2EdgeShape*>(shape);
          o.points = {fromB2(b2Mul(xf, e->m_vertex1)), fromB2(b2Mul(xf, e->m_vertex2))};
          break;
        }
        case b2Shape::e_chain: {
          auto* ch = static_cast<const b2ChainShape*>(shape);
          for (int i = 0; i < ch->m_count; ++i) o.points.push_back(fromB2(b2Mul(xf, ch->m_vertices[i])));
          break;
        }
        default: continue;
      }
      out.push_back(std::move(o));
    }
  }
  return out;
}

}  // namespace cs

// Box2D times every step, island and time-of-impact solve for its b2Profile,
// and Debian's library reads the wall clock (gettimeofday) for each: about a
// tenth of a headless frame in the later levels. Nothing in the game reads
// the profile, so these definitions take the place of the library's (an
// executable's symbols come first in dynamic lookup, also for the library's
// own calls) and the clock is never read. Play is the same: the timings only
// ever fed the profile. Defined here, beside the world, so that every program
// that steps a world links them.
b2Timer::b2Timer() : m_start_sec(0), m_start_usec(0) {}
void b2Timer::Reset() {}
float b2Timer::GetMilliseconds() const { return 0; }
