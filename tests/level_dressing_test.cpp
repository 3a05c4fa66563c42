// The look of the playable scenes: floors drawn exactly over their colliders,
// block pictures centred on their boxes, the sky and hills behind, and the
// on-screen controls wired to the hero.
#include <cmath>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "game/level/parallax_scroll.h"
#include "platform/display/camera.h"
#include "platform/display/camera_rig.h"
#include "platform/display/sprite_display.h"
#include "platform/display/tile_layer.h"
#include "platform/physics/collider.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui.h"
#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;

class LevelDressingTest : public EngineFixture, public ::testing::WithParamInterface<const char*> {
 protected:
  template <class F>
  void forEachObject(F f) {
    for (cs::GameObject* o : engine->objects()) f(*o);
  }
  // The object at a path from the scene's top ("Camera/Sky"); fails the test
  // at once when missing.
  cs::GameObject& at(const std::string& path) {
    for (cs::GameObject* o : engine->objects())
      if (o->path() == path) return *o;
    throw std::runtime_error("no object at \"" + path + "\"");
  }
  template <class T>
  T& componentAt(const std::string& path) {
    T* c = at(path).getComponent<T>();
    if (!c) throw std::runtime_error("no such component at \"" + path + "\"");
    return *c;
  }
};

struct Rect {
  float x0, y0, x1, y1;
};

Rect colliderRect(const cs::GameObject& o, const cs::BoxCollider& box) {
  const cs::Vec3 p = o.position();
  const float cx = p.x + box.offset.x, cy = p.y + box.offset.y;
  return {cx - box.size.x / 2, cy - box.size.y / 2, cx + box.size.x / 2, cy + box.size.y / 2};
}

void expectSameRect(const Rect& a, const Rect& b) {
  EXPECT_NEAR(a.x0, b.x0, 1e-4);
  EXPECT_NEAR(a.y0, b.y0, 1e-4);
  EXPECT_NEAR(a.x1, b.x1, 1e-4);
  EXPECT_NEAR(a.y1, b.y1, 1e-4);
}

// Pins the floor that was drawn as one stray tile (or one stretched tile)
// over a long collider: each floor's "Art" grid covers its box exactly, with
// grass on the top row and fill below it. Ground painted on a map's tile
// layer collides where it is painted: every box of its "Collision" lies on
// painted cells, and no bare fill shows on top where nothing is painted above.
TEST_P(LevelDressingTest, FloorArtCoversItsCollider) {
  ASSERT_TRUE(loadSceneNamed(GetParam()));
  int floors = 0;
  forEachObject([&](cs::GameObject& o) {
    auto* box = o.getComponent<cs::BoxCollider>();
    if (o.tag() != "ground" || !box || box->isTrigger) return;
    SCOPED_TRACE(o.path());
    ++floors;
    if (auto* painted = o.parent() ? o.parent()->getComponent<cs::TileLayer>() : nullptr) {
      const cs::Vec3 p = o.parent()->position();
      --floors;  // each box counts
      for (const cs::BoxCollider* b : o.getComponents<cs::BoxCollider>()) {
        ++floors;
        const Rect r = colliderRect(o, *b);
        const int c0 = int(std::lround(r.x0 - p.x)), c1 = int(std::lround(r.x1 - p.x));
        const int r0 = int(std::lround(r.y0 - p.y)), r1 = int(std::lround(r.y1 - p.y));
        for (int c = c0; c < c1; ++c)
          for (int row = r0; row < r1; ++row) {
            const int here = painted->cell(c, row);
            ASSERT_GE(here, 0) << "cell " << c << ", " << row << " collides unpainted";
            if (row + 1 >= painted->rowCount() || painted->cell(c, row + 1) < 0) {
              const std::string& top = painted->palette[here];
              EXPECT_FALSE(top.ends_with("_fill")) << "bare " << top << " on top at cell " << c << ", " << row;
            }
          }
      }
      return;
    }
    EXPECT_EQ(o.getComponent<cs::SpriteDisplay>(), nullptr) << "a floor draws through its Art grid only";
    cs::GameObject* art = nullptr;
    for (cs::GameObject* c : o.children())
      if (c->name() == "Art") art = c;
    ASSERT_NE(art, nullptr);
    auto* tiles = art->getComponent<cs::TileLayer>();
    ASSERT_NE(tiles, nullptr);
    const cs::Vec3 p = art->position();
    const float cell = tiles->cellSize;
    expectSameRect({p.x, p.y, p.x + tiles->columns() * cell, p.y + tiles->rowCount() * cell}, colliderRect(o, *box));
    for (int c = 0; c < tiles->columns(); ++c) {
      EXPECT_EQ(tiles->palette[tiles->cell(c, tiles->rowCount() - 1)], "ground_top");
      for (int r = 0; r + 1 < tiles->rowCount(); ++r) EXPECT_EQ(tiles->palette[tiles->cell(c, r)], "ground_fill");
    }
  });
  EXPECT_GE(floors, 2);
}

// Pins the demo block whose picture sat half a unit off its box: every
// block's picture is centred on its collider.
TEST_P(LevelDressingTest, BlockPicturesAreCentredOnTheirBoxes) {
  ASSERT_TRUE(loadSceneNamed(GetParam()));
  forEachObject([&](cs::GameObject& o) {
    auto* box = o.getComponent<cs::BoxCollider>();
    if (o.tag() != "block" || !box) return;
    SCOPED_TRACE(o.path());
    auto* sprite = o.getComponent<cs::SpriteDisplay>();
    for (cs::GameObject* c : o.children())
      if (!sprite) sprite = c->getComponent<cs::SpriteDisplay>();
    ASSERT_NE(sprite, nullptr);
    const auto [mn, mx] = sprite->bounds();
    const Rect r = colliderRect(o, *box);
    EXPECT_NEAR((mn.x + mx.x) / 2, (r.x0 + r.x1) / 2, 1e-4);
    EXPECT_NEAR((mn.y + mx.y) / 2, (r.y0 + r.y1) / 2, 1e-4);
  });
}

// Pins a scene without a backdrop or controls: the sky covers the camera's
// view, both hill layers scroll, and the stick, jump and fire controls are
// there, the fire button calling the hero's gun on press and release.
TEST_P(LevelDressingTest, BackdropAndControlsArePresent) {
  ASSERT_TRUE(loadSceneNamed(GetParam()));
  frames(2);
  const auto view = cs::Camera::main(*engine)->view();
  const auto [skyMin, skyMax] = componentAt<cs::SpriteDisplay>("Camera/Sky").bounds();
  EXPECT_LE(skyMin.x, view.first.x);
  EXPECT_LE(skyMin.y, view.first.y);
  EXPECT_GE(skyMax.x, view.second.x);
  EXPECT_GE(skyMax.y, view.second.y);
  for (const char* layer : {"Hills/Far", "Hills/Near"}) EXPECT_NO_THROW(componentAt<ParallaxScroll>(layer)) << layer;

  EXPECT_NO_THROW(componentAt<cs::TouchStick>("TouchControls/Stick"));
  EXPECT_EQ(componentAt<cs::TouchButton>("TouchControls/Jump").button, "Jump");
  auto& fire = componentAt<cs::Button>("TouchControls/FireButton");
  struct Case {
    const cs::EventList* list;
    const char* op;
  } cases[] = {{&fire.onPointerDown, "OnPointerDownFn"}, {&fire.onPointerUp, "OnPointerUpFn"}};
  for (const Case& c : cases) {
    ASSERT_EQ(c.list->calls.size(), 1u) << c.op;
    const cs::EventCall& call = c.list->calls[0];
    EXPECT_EQ(call.target.get(), find("Hero"));
    EXPECT_EQ(call.component, "Shooting");
    ASSERT_NE(call.op, nullptr);
    EXPECT_EQ(call.op->name, c.op);
  }
  EXPECT_EQ(errorCount(), 0);
}

// Pins the arena whose wider fixed rig looked past the sky's edges: the sky,
// riding centred on the camera, covers the view of every rig in the scene,
// the ones switched off until the hero walks in included.
TEST_P(LevelDressingTest, SkyCoversTheViewOfEveryRig) {
  ASSERT_TRUE(loadSceneNamed(GetParam()));
  frames(2);
  const cs::Camera& camera = *cs::Camera::main(*engine);
  const cs::Vec3 c = camera.gameObject().position();
  const auto [skyMin, skyMax] = componentAt<cs::SpriteDisplay>("Camera/Sky").bounds();
  int rigs = 0;
  forEachObject([&](cs::GameObject& o) {
    const auto* rig = o.getComponent<cs::CameraRig>();
    if (!rig) return;
    SCOPED_TRACE(o.path());
    ++rigs;
    const float halfH = rig->orthographicSize, halfW = halfH * camera.aspect;
    EXPECT_LE(skyMin.x, c.x - halfW);
    EXPECT_LE(skyMin.y, c.y - halfH);
    EXPECT_GE(skyMax.x, c.x + halfW);
    EXPECT_GE(skyMax.y, c.y + halfH);
  });
  EXPECT_GE(rigs, 1);
}

INSTANTIATE_TEST_SUITE_P(Scenes, LevelDressingTest, ::testing::Values("Level1", "Level2", "Level3", "Level4", "Level5", "Level9", "Level10", "Gameplay", "Demo"));

}  // namespace
