// The drawing code on SDL's software renderer, off-screen: the demo scene's
// hero and ground land where the scene puts them.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/display/camera.h"
#include "platform/display/tile_layer.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/ui/ui_layout.h"
#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

using cs::Vec2;

class RenderTest : public cs::testing::EngineFixture {
 protected:
  struct Rgb {
    int r, g, b;
  };
  // The pixel of a PNG at a world point seen by the main camera.
  static Rgb sample(SDL_Surface* s, cs::Camera& cam, Vec2 world) {
    const Vec2 c = cam.gameObject().position().xy();
    const float ppu = s->h / (2 * cam.orthographicSize);
    const int x = static_cast<int>((world.x - c.x) * ppu + s->w / 2.0f);
    const int y = static_cast<int>((c.y - world.y) * ppu + s->h / 2.0f);
    EXPECT_TRUE(x >= 0 && x < s->w && y >= 0 && y < s->h) << x << "," << y;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    Uint32 px = 0;
    std::memcpy(&px, p, s->format->BytesPerPixel);
    SDL_GetRGBA(px, s->format, &r, &g, &b, &a);
    return {r, g, b};
  }
  static bool near(Rgb a, Rgb b) { return std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 24; }
};

// A picture of the demo scene after the hero has landed: the sky above the
// hero is blue (the backdrop drawn behind everything), the hero's body and
// the ground differ from it.
TEST_F(RenderTest, DemoSceneDrawsHeroAndGroundWhereTheSceneIs) {
  ASSERT_TRUE(loadSceneNamed("Demo"));
  tick(1.0);
  const cs::test::TempDir dir;
  const std::string path = dir.file("render.png");
  std::string error;
  ASSERT_TRUE(cs::renderToPng(*engine, path, 640, 360, error)) << error;
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();

  cs::Camera* cam = cs::Camera::main(*engine);
  ASSERT_NE(cam, nullptr);
  const Vec2 hero = mustFind("Hero").position().xy();
  const Rgb sky = sample(png, *cam, {hero.x, hero.y + 5});
  EXPECT_TRUE(sky.b > sky.r && sky.b > sky.g) << "the sky above the hero";
  EXPECT_FALSE(near(sample(png, *cam, {hero.x, hero.y + 0.4f}), sky)) << "the hero's body";
  EXPECT_FALSE(near(sample(png, *cam, {hero.x + 2, -0.3f}), sky)) << "the ground";
  SDL_FreeSurface(png);
}

// A tile layer draws its cells (from cached chunks) where the grid puts
// them and leaves empty cells clear; a change of rows is redrawn.
TEST_F(RenderTest, TileLayerCellsLandOnTheGrid) {
  ASSERT_TRUE(loadSceneJson(
      {{"objects",
        {{{"name", "Cam"}, {"position", {0, 0, -10}}, {"components", {{{"type", "Camera"}, {"orthographicSize", 5}}}}},
         {{"name", "Tiles"},
          {"position", {-3, -2}},
          {"components",
           {{{"type", "TileLayer"}, {"sheet", "tiles"}, {"palette", {"ground_top", "brick"}},
             {"rows", {"1..", "000"}}}}}}}}}));
  frames(1);
  const cs::test::TempDir dir;
  const std::string path = dir.file("tiles.png");
  cs::Camera* cam = cs::Camera::main(*engine);
  const cs::Color bgc = cam->background;
  const Rgb sky{static_cast<int>(bgc.r * 255 + 0.5f), static_cast<int>(bgc.g * 255 + 0.5f),
                static_cast<int>(bgc.b * 255 + 0.5f)};
  std::string error;
  ASSERT_TRUE(cs::renderToPng(*engine, path, 640, 360, error)) << error;
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_FALSE(near(sample(png, *cam, {-2.5f, -1.5f}), sky)) << "bottom-left cell";
  EXPECT_FALSE(near(sample(png, *cam, {-0.5f, -1.5f}), sky)) << "bottom-right cell";
  EXPECT_FALSE(near(sample(png, *cam, {-2.5f, -0.5f}), sky)) << "the brick";
  EXPECT_TRUE(near(sample(png, *cam, {-1.5f, -0.5f}), sky)) << "an empty cell";
  EXPECT_TRUE(near(sample(png, *cam, {-2.5f, -2.5f}), sky)) << "below the grid";
  SDL_FreeSurface(png);

  component<cs::TileLayer>("Tiles").setRows({"111", "000"});
  ASSERT_TRUE(cs::renderToPng(*engine, path, 640, 360, error)) << error;
  png = IMG_Load(path.c_str());
  EXPECT_FALSE(near(sample(png, *cam, {-1.5f, -0.5f}), sky)) << "the new brick";
  SDL_FreeSurface(png);
}

// The HUD's numbers vanished over white clouds: white text alone. Over a
// white and over a black backdrop its labels must show both their light
// fill and a dark ring round it.
TEST_F(RenderTest, HudNumbersReadOnLightAndDarkBackdrops) {
  for (const float shade : {1.0f, 0.0f}) {
    SCOPED_TRACE(shade > 0 ? "white backdrop" : "black backdrop");
    ASSERT_TRUE(loadSceneJson(
        {{"objects",
          {{{"name", "Cam"},
            {"position", {0, 0, -10}},
            {"components", {{{"type", "Camera"}, {"orthographicSize", 5}, {"background", {shade, shade, shade, 1}}}}}},
           {{"template", "hud"}, {"name", "HUD"}}}}}));
    frames(2);
    const cs::test::TempDir dir;
    const std::string path = dir.file("hud.png");
    std::string error;
    ASSERT_TRUE(cs::renderToPng(*engine, path, 1280, 720, error)) << error;
    SDL_Surface* png = IMG_Load(path.c_str());
    ASSERT_NE(png, nullptr) << IMG_GetError();
    for (const char* label : {"Lives/Count", "Coins/Count"}) {
      const cs::GameObject* count = mustFind("HUD").findChild(label);
      ASSERT_NE(count, nullptr) << label;
      const cs::UIBox box = cs::screenBox(*count, {1280, 720});
      int light = 0, dark = 0;
      for (int y = static_cast<int>(box.y); y < static_cast<int>(box.y + box.h); ++y)
        for (int x = static_cast<int>(box.x); x < static_cast<int>(box.x + box.w); ++x) {
          Uint8 r = 0, g = 0, b = 0, a = 0;
          Uint32 px = 0;
          std::memcpy(&px, static_cast<const Uint8*>(png->pixels) + y * png->pitch + x * png->format->BytesPerPixel,
                      png->format->BytesPerPixel);
          SDL_GetRGBA(px, png->format, &r, &g, &b, &a);
          const int sum = r + g + b;
          light += sum > 3 * 230;
          dark += sum < 3 * 40;
        }
      const int backdrop = shade > 0 ? light : dark, ink = shade > 0 ? dark : light;
      EXPECT_GT(ink, 60) << label << ": the text does not stand out (" << backdrop << " backdrop pixels)";
    }
    SDL_FreeSurface(png);
  }
}

// Drawing places a falling body between its last two physics states: the
// drawn offset is a fraction of one step's motion, never ahead of physics.
TEST_F(RenderTest, BodiesAreDrawnBetweenTheLastTwoSteps) {
  ASSERT_TRUE(loadSceneJson({{"objects",
                              {{{"name", "Ball"},
                                {"position", {0, 10}},
                                {"components", {{{"type", "RigidBody"}, {"gravityScale", 1}}}}}}}}));
  cs::PoseHistory poses;
  float before = 10, now = 10;  // the body at the last two steps
  int between = 0;
  for (int i = 0; i < 40; ++i) {
    engine->tick(1.0 / 144);  // a fast display: several frames per 50 Hz step
    poses.capture(*engine);
    const float y = mustFind("Ball").position().y;
    if (y != now) {
      before = now;
      now = y;
    }
    const float offset = poses.offsetFor(mustFind("Ball")).y;
    EXPECT_GE(offset, -1e-5) << "never ahead of the body (it falls)";
    EXPECT_LE(offset, before - now + 1e-4f) << "at most one step back";
    between += offset > 1e-5 && offset < before - now - 1e-5;
  }
  EXPECT_GT(between, 10) << "most frames land strictly between two steps";
}

}  // namespace
