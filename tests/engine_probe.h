// A test behaviour that writes every entry it receives to a shared journal
// ("create:A", "start:A", "frame:A", "step:A", "contactBegin:A<B", ...), so
// engine tests can check the order of entries and events.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/engine.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/core/reflect.h"
#include "platform/core/routine.h"
#include "support/engine_fixture.h"

namespace cs::test {

// Turns the engine's callbacks on a behaviour into text that tests can compare. The callbacks and
// routines pass through note(), which adds the object's name and appends to one static journal, so
// entries from different probes keep their relative order. Fields exposed by describe() choose
// what a contact does besides being logged. ProbeFixture registers the type and empties the
// journal before a test body loads its scene.
class Probe : public Behaviour {
 public:
  static constexpr const char* kTypeName = "Probe";
  static void describe(Describe<Probe>& d) {
    d.field("speed", &Probe::speed)
        .field("other", &Probe::other)
        .field("onHit", &Probe::onHit)
        .field("dieOnContact", &Probe::dieOnContact)
        .field("dieImmediately", &Probe::dieImmediately)
        .field("spawnOnContact", &Probe::spawnOnContact)
        .field("quietFrames", &Probe::quietFrames)
        .field("spawn", &Probe::spawn)
        .state("pings", &Probe::pings)
        .op("Ping", &Probe::Ping)
        .op("Spawn", &Probe::Spawn)
        .op("WaitGame", &Probe::WaitGame)
        .op("WaitReal", &Probe::WaitReal);
  }

  float speed = 0;
  ObjectRef other;
  EventList onHit;
  bool dieOnContact = false;
  bool dieImmediately = false;  // with dieOnContact: destroyImmediate
  bool spawnOnContact = false;  // clones `spawn` on each contact begin
  bool quietFrames = false;  // no "frame:" and "step:" lines
  TemplateRef spawn;
  // Ping() leaves no journal entry, so this counter is the only trace of a delayed call.
  int pings = 0;

  static inline std::vector<std::string> journal;
  // Matches whole entries: "step:P" does not count "step:P2".
  static int count(const std::string& line) {
    int n = 0;
    for (const std::string& l : journal) n += l == line;
    return n;
  }
  // Gives the first match, or -1 if there is none. Check for -1 before comparing two positions, or
  // a missing entry would seem to come first.
  static int indexOf(const std::string& line) {
    for (size_t i = 0; i < journal.size(); ++i)
      if (journal[i] == line) return static_cast<int>(i);
    return -1;
  }

  void Ping() { ++pings; }
  void Spawn() {
    // The two notes bracket the clone: anything its callbacks write during instantiate() lands
    // between "spawning" and "spawned".
    note("spawning");
    engine().instantiate(*spawn, Vec3{0, 0, 0}, Rotation{});
    note("spawned");
  }
  void WaitGame() { startRoutine(gameWait()); }
  void WaitReal() { startRoutine(realWait()); }

  void onCreate() override { note("create"); }
  void onStart() override { note("start"); }
  void onFrame() override {
    if (!quietFrames) note("frame");
  }
  void onPhysicsStep() override {
    if (!quietFrames) note("step");
  }
  void onContactBegin(const Collision& c) override {
    // Logged before onHit fires, so entries written by its listeners follow this one.
    note("contactBegin", c.gameObject->name());
    onHit.invoke();
    if (dieOnContact) dieImmediately ? engine().destroyImmediate(gameObject()) : engine().destroy(gameObject());
    if (spawnOnContact && spawn) engine().instantiate(*spawn, Vec3{0, 5, 0}, Rotation{});
  }
  void onContactEnd(const Collision& c) override { note("contactEnd", c.gameObject->name()); }
  void onTriggerBegin(Collider& other) override { note("triggerBegin", other.gameObject().name()); }
  void onTriggerStay(Collider& other) override { note("triggerStay", other.gameObject().name()); }
  void onTriggerEnd(Collider& other) override { note("triggerEnd", other.gameObject().name()); }

 private:
  Routine gameWait() {
    co_await WaitSeconds{1};
    note("gameWaited");
  }
  Routine realWait() {
    co_await WaitRealSeconds{1};
    note("realWaited");
  }
  // With `other` empty the "<" is dropped: "start" on A gives "start:A", while "contactEnd" with B
  // gives "contactEnd:A<B".
  void note(const std::string& what, const std::string& other = "") {
    journal.push_back(what + ":" + gameObject().name() + (other.empty() ? "" : "<" + other));
  }
};

// The engine fixture with Probe registered and the journal cleared.
class ProbeFixture : public EngineFixture {
 protected:
  // The journal is static and outlives each fixture, so entries from an earlier test must be
  // dropped here.
  ProbeFixture() {
    types.add<Probe>("Probe");
    Probe::journal.clear();
  }
  Probe& probe(const std::string& name) { return component<Probe>(name); }
};

}  // namespace cs::test
