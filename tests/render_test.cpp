// The drawing code on SDL's software renderer, off-screen: the demo scene's
// hero and ground land where the scene puts them.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <filesystem>

#include <gtest/gtest.h>

#include "platform/display/camera.h"
#include "platform/sdl/offscreen.h"
#include "support/engine_fixture.h"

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

// A picture of the demo scene after the hero has landed: the hero's body
// and the ground differ from the sky, the sky above the hero is the
// camera's background.
TEST_F(RenderTest, DemoSceneDrawsHeroAndGroundWhereTheSceneIs) {
  ASSERT_TRUE(loadSceneNamed("Demo"));
  tick(1.0);
  const std::string path = (std::filesystem::temp_directory_path() / "catstep_render_test.png").string();
  std::string error;
  ASSERT_TRUE(cs::renderToPng(*engine, path, 640, 360, error)) << error;
  SDL_Surface* png = IMG_Load(path.c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();

  cs::Camera* cam = cs::Camera::main(*engine);
  ASSERT_NE(cam, nullptr);
  const cs::Color bgc = cam->background;
  const Rgb sky{static_cast<int>(bgc.r * 255 + 0.5f), static_cast<int>(bgc.g * 255 + 0.5f),
                static_cast<int>(bgc.b * 255 + 0.5f)};
  const Vec2 hero = mustFind("Hero").position().xy();
  EXPECT_TRUE(near(sample(png, *cam, {hero.x, hero.y + 5}), sky)) << "the sky above the hero";
  EXPECT_FALSE(near(sample(png, *cam, {hero.x, hero.y + 0.4f}), sky)) << "the hero's body";
  EXPECT_FALSE(near(sample(png, *cam, {hero.x + 2, -0.3f}), sky)) << "the ground";
  SDL_FreeSurface(png);
  std::filesystem::remove(path);
}

}  // namespace
