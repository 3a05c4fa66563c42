// Creation and start phases, and the frame entries that follow them.
#include "engine_probe.h"

namespace cs::test {
namespace {

using nlohmann::json;

class EngineLifecycle : public ProbeFixture {};

// A behaviour started before every onCreate of its scene had run would see
// half-built neighbours.
TEST_F(EngineLifecycle, EveryCreateOfASceneRunsBeforeAnyStartAndStartBeforeFrames) {
  ASSERT_TRUE(loadSceneJson({{"objects",
                              {{{"name", "A"}, {"components", {{{"type", "Probe"}}}}},
                               {{"name", "B"},
                                {"components", {{{"type", "Probe"}}}},
                                {"children", {{{"name", "C"}, {"components", {{{"type", "Probe"}}}}}}}}}}}));
  EXPECT_EQ(Probe::journal, (std::vector<std::string>{"create:A", "create:B", "create:C"}));
  frames(1);
  ASSERT_GE(Probe::journal.size(), 9u);
  EXPECT_EQ(std::vector<std::string>(Probe::journal.begin() + 3, Probe::journal.begin() + 6),
            (std::vector<std::string>{"start:A", "start:B", "start:C"}));
  for (const char* n : {"A", "B", "C"}) {
    EXPECT_LT(Probe::indexOf(std::string("start:") + n), Probe::indexOf(std::string("frame:") + n)) << n;
    EXPECT_EQ(Probe::count(std::string("start:") + n), 1) << n;
  }
}

// A clone made during play must be usable at once (onCreate inside the
// instantiate call) and started before its first frame, not a frame late.
TEST_F(EngineLifecycle, CloneMadeDuringPlayIsCreatedAtOnceAndStartedBeforeItsFirstFrame) {
  assets->addTemplate("clone", cs::ownData({{"name", "Clone"}, {"components", {{{"type", "Probe"}}}}}));
  ASSERT_TRUE(loadSceneJson(
      {{"objects", {{{"name", "Maker"}, {"components", {{{"type", "Probe"}, {"spawn", "clone"}, {"quietFrames", true}}}}}}}}));
  frames(2);
  Probe::journal.clear();
  probe("Maker").Spawn();
  EXPECT_EQ(Probe::journal, (std::vector<std::string>{"spawning:Maker", "create:Clone", "spawned:Maker"}));
  frames(1);
  const int start = Probe::indexOf("start:Clone"), frame = Probe::indexOf("frame:Clone");
  ASSERT_GE(start, 0);
  ASSERT_GE(frame, 0);
  EXPECT_LT(start, frame);
  EXPECT_EQ(Probe::count("start:Clone"), 1);
}

// A behaviour of an object that is inactive at load time is neither created
// nor started until the object is switched on.
TEST_F(EngineLifecycle, InactiveObjectIsCreatedWhenFirstActivated) {
  ASSERT_TRUE(loadSceneJson({{"objects", {{{"name", "Sleeper"}, {"active", false}, {"components", {{{"type", "Probe"}}}}}}}}));
  frames(3);
  EXPECT_TRUE(Probe::journal.empty());
  engine->objects().front()->setActive(true);
  frames(1);
  EXPECT_EQ(Probe::count("create:Sleeper"), 1);
  EXPECT_LT(Probe::indexOf("create:Sleeper"), Probe::indexOf("start:Sleeper"));
  EXPECT_LT(Probe::indexOf("start:Sleeper"), Probe::indexOf("frame:Sleeper"));
}

// The engine keeps a list per entry of the behaviours that implement it. A
// behaviour that starts late (its object switched on after the others) must
// still get its frames and steps in creation order, as every replay relies
// on, and a destroyed one none at all.
TEST_F(EngineLifecycle, LateStartersKeepCreationOrderInFramesAndSteps) {
  ASSERT_TRUE(loadSceneJson({{"objects",
                              {{{"name", "A"}, {"active", false}, {"components", {{{"type", "Probe"}}}}},
                               {{"name", "B"}, {"components", {{{"type", "Probe"}}}}},
                               {{"name", "C"}, {"components", {{{"type", "Probe"}}}}}}}}));
  frames(2);
  engine->objects().front()->setActive(true);
  engine->destroy(mustFind("C"));
  frames(1);
  Probe::journal.clear();
  frames(1);
  std::vector<std::string> steps, frameLines;
  for (const std::string& l : Probe::journal) (l.rfind("step:", 0) == 0 ? steps : frameLines).push_back(l);
  EXPECT_EQ(steps, (std::vector<std::string>{"step:A", "step:B"}));
  EXPECT_EQ(frameLines, (std::vector<std::string>{"frame:A", "frame:B"}));
}

// Which entries a type implements is read from its declarations: a class
// that overrides none is on no list, one that inherits an override is.
class StartOnly : public Behaviour {
  void onStart() override {}
};
class ProbeKin : public Probe {};
static_assert(!entriesOf<StartOnly>().frame && !entriesOf<StartOnly>().physicsStep);
static_assert(entriesOf<Probe>().frame && entriesOf<Probe>().physicsStep);
static_assert(entriesOf<ProbeKin>().frame && entriesOf<ProbeKin>().physicsStep);
static_assert(!entriesOf<Collider>().frame);

// Switching a template's object off at load built the physics of the scene
// so far before the earlier objects' fields were set, so a kinematic block
// placed before a sleeping boss got a falling, dynamic body.
TEST_F(EngineLifecycle, SwitchedOffTemplateDoesNotBuildEarlierBodiesBeforeTheirFields) {
  assets->addTemplate("sleeper", cs::ownData({{"name", "Sleeper"},
                                  {"components", {{{"type", "RigidBody"}, {"bodyType", "static"}},
                                                  {{"type", "BoxCollider"}, {"size", {1, 1}}}}}}));
  const json block = {{"name", "Block"},
                      {"position", {0, 5}},
                      {"components", {{{"type", "RigidBody"}, {"bodyType", "kinematic"}},
                                      {{"type", "BoxCollider"}, {"size", {1, 1}}}}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {block, {{"template", "sleeper"}, {"name", "Sleeper"}, {"active", false}}}}}));
  tick(1.0);
  EXPECT_FLOAT_EQ(mustFind("Block").position().y, 5.0f);
  EXPECT_EQ(find("Sleeper"), nullptr);  // still switched off
}

}  // namespace
}  // namespace cs::test
