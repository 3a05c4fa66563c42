// Destruction while the engine delivers events: nothing a hook was handed
// may be freed before the hook returns. Both cases below were heap
// use-after-free faults; run them under AddressSanitizer to see them bite
// (a build with -fsanitize=address,undefined).
#include "engine_probe.h"

namespace cs::test {
namespace {

using nlohmann::json;

class EngineDestruction : public ProbeFixture {
 protected:
  static json ground() {
    return {{"name", "Ground"},
            {"position", {0, -0.5}},
            {"components", {{{"type", "BoxCollider"}, {"size", {20, 1}}}, {{"type", "Probe"}, {"quietFrames", true}}}}};
  }
  static json faller(const std::string& name, float x, json probe) {
    probe["type"] = "Probe";
    probe["quietFrames"] = true;
    return {{"name", name},
            {"position", {x, 0.6}},
            {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}, {"size", {1, 1}}}, probe}}};
  }
};

// destroyImmediate from a contact callback freed the object while the
// delivery loop still held its collider and its behaviour list.
TEST_F(EngineDestruction, DestroyImmediateFromAContactCallbackWaitsForDeliveryToEnd) {
  ASSERT_TRUE(loadSceneJson({{"objects", {ground(), faller("A", 0, {{"dieOnContact", true}, {"dieImmediately", true}}),
                                          faller("B", 3, {{"dieOnContact", true}, {"dieImmediately", true}})}}}));
  tick(1.0);
  EXPECT_EQ(find("A"), nullptr);
  EXPECT_EQ(find("B"), nullptr);
  EXPECT_EQ(Probe::count("contactBegin:A<Ground"), 1);
  EXPECT_EQ(Probe::count("contactEnd:Ground<A"), 1);
  EXPECT_EQ(Probe::count("contactEnd:Ground<B"), 1);
  EXPECT_EQ(Probe::count("contactEnd:A<Ground"), 0) << "a destroyed object got an event";
}

// A clone whose data fails to build, made from inside delivery by an object
// that has just destroyed itself: the failed build used to flush the whole
// destroy queue, freeing the receiver under the delivery loop's feet.
TEST_F(EngineDestruction, FailedCloneInsideDeliveryFreesOnlyWhatItBuilt) {
  assets->addTemplate("BrokenClone", cs::ownData({{"name", "BrokenClone"},
                                      {"children", {{{"name", "Part"}, {"components", {{{"type", "Probe"}}}}}}},
                                      {"components", {{{"type", "Probe"}, {"speed", "fast"}}}}}));
  ASSERT_TRUE(loadSceneJson(
      {{"objects",
        {ground(), faller("A", 0, {{"dieOnContact", true}, {"spawnOnContact", true}, {"spawn", "BrokenClone"}}),
         faller("B", 3, {{"spawnOnContact", true}, {"spawn", "BrokenClone"}})}}}));
  const size_t before = engine->objects().size();
  frames(1);
  ASSERT_TRUE(tickUntil([&] { return Probe::count("contactBegin:A<Ground") == 1; }, 2.0));
  // A is marked at once and lives on, unreadable to the game, to the frame's end.
  tick(0.2);
  EXPECT_EQ(find("A"), nullptr);
  EXPECT_NE(find("B"), nullptr) << "a failed clone freed an object it did not build";
  EXPECT_EQ(Probe::count("contactBegin:B<Ground"), 1);
  EXPECT_EQ(Probe::count("contactEnd:Ground<A"), 1);
  EXPECT_EQ(engine->objects().size(), before - 1) << "pieces of the failed clone were left behind";
  EXPECT_GE(errorCount(), 2);
}

}  // namespace
}  // namespace cs::test
