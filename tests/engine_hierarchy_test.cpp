// Placement in the hierarchy, component lookup, messages and handles.
#include "engine_probe.h"

namespace cs::test {
namespace {

using nlohmann::json;

class EngineHierarchy : public ProbeFixture {};

void expectNear(Vec3 a, Vec2 b, const char* what) {
  EXPECT_NEAR(a.x, b.x, 1e-5) << what;
  EXPECT_NEAR(a.y, b.y, 1e-5) << what;
}

// A half-turn faces the object the other way: its right direction and its
// children mirror about its own position.
TEST_F(EngineHierarchy, HalfTurnMirrorsChildrenAndRight) {
  GameObject& parent = engine->createObject("Parent");
  parent.setPosition({2, 1, 0});
  GameObject& child = engine->createObject("Child", &parent);
  child.setLocalPosition({1, 0.5f, 0});
  expectNear(child.position(), {3, 1.5f}, "before");
  parent.halfTurn();
  expectNear(child.position(), {1, 1.5f}, "after");
  EXPECT_NEAR(parent.right().x, -1, 1e-6);
  EXPECT_NEAR(child.right().x, -1, 1e-6);
  parent.halfTurn();
  expectNear(child.position(), {3, 1.5f}, "turned back");
  EXPECT_NEAR(child.right().x, 1, 1e-6);
}

// Re-parenting under a moved, rotated, turned parent keeps the object where
// it is on screen.
TEST_F(EngineHierarchy, ReparentingKeepsTheWorldPosition) {
  GameObject& holder = engine->createObject("Holder");
  holder.setPosition({5, -2, 0});
  holder.setRotation({90, true});
  GameObject& item = engine->createObject("Item");
  item.setPosition({1, 1, 0});
  item.setParent(&holder, true);
  expectNear(item.position(), {1, 1}, "under holder");
  item.setParent(nullptr, true);
  expectNear(item.position(), {1, 1}, "back at the top");
}

// Lookups up and down the tree find the nearest component of the class.
TEST_F(EngineHierarchy, ComponentLookupUpAndDown) {
  ASSERT_TRUE(loadSceneJson(
      {{"objects",
        {{{"name", "Top"},
          {"components", {{{"type", "Probe"}, {"speed", 1}}}},
          {"children",
           {{{"name", "Mid"},
             {"children", {{{"name", "Leaf"}, {"components", {{{"type", "Probe"}, {"speed", 3}}}}}}}}}}}}}}));
  GameObject& top = mustFind("Top");
  GameObject* mid = top.findChild("Mid");
  GameObject* leaf = top.findChild("Mid/Leaf");
  ASSERT_TRUE(mid && leaf);
  EXPECT_EQ(leaf->getComponentInParent<Probe>()->speed, 3);
  EXPECT_EQ(mid->getComponentInParent<Probe>()->speed, 1);
  EXPECT_EQ(mid->getComponentInChildren<Probe>()->speed, 3);
  EXPECT_EQ(top.getComponentInChildren<Probe>()->speed, 1);
  EXPECT_EQ(mid->getComponent<Probe>(), nullptr);
}

// sendMessage reaches every component with the operation on the object and
// all its descendants, and nobody else.
TEST_F(EngineHierarchy, SendMessageReachesDescendants) {
  ASSERT_TRUE(loadSceneJson(
      {{"objects",
        {{{"name", "Top"},
          {"components", {{{"type", "Probe"}}}},
          {"children", {{{"name", "Mid"}, {"children", {{{"name", "Leaf"}, {"components", {{{"type", "Probe"}}}}}}}}}}},
         {{"name", "Other"}, {"components", {{{"type", "Probe"}}}}}}}}));
  mustFind("Top").sendMessage("Ping");
  EXPECT_EQ(probe("Top").pings, 1);
  EXPECT_EQ(mustFind("Top").findChild("Mid/Leaf")->getComponent<Probe>()->pings, 1);
  EXPECT_EQ(probe("Other").pings, 0);
}

// A handle to a destroyed object goes null, even when its slot is reused.
TEST_F(EngineHierarchy, ObjectRefGoesNullAfterDestroy) {
  GameObject& a = engine->createObject("A");
  ObjectRef ref = a.ref();
  EXPECT_EQ(ref.get(), &a);
  engine->destroy(a);
  EXPECT_TRUE(a.destroyed());
  frames(1);
  EXPECT_EQ(ref.get(), nullptr);
  GameObject& b = engine->createObject("B");  // likely in A's old slot
  EXPECT_EQ(ref.get(), nullptr);
  EXPECT_EQ(b.ref().get(), &b);
}

}  // namespace
}  // namespace cs::test
