// The fast drawing (tile caches trimmed to their cells, copies clipped to the
// view, pictures in the target's own pixel layout) against the plain way of
// handing SDL every copy whole and every tile by itself: real levels, real
// moments of their replays, the window's size and pixel format.
#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>
#include <string>

#include <gtest/gtest.h>

#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/core/reflect.h"
#include "platform/headless/replay.h"
#include "platform/headless/runner.h"
#include "platform/sdl/scene_renderer.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct Picture {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
  Picture() = default;
  Picture(const Picture&) = delete;
  Picture& operator=(const Picture&) = delete;
  ~Picture() { SDL_FreeSurface(surface); }
};

// Twice: pictures asked for at the same size in two frames are scaled ahead,
// and the second frame draws from them. Once: every scaled picture is drawn
// as in a frame of a camera's zoom, where sizes change every frame.
void draw(cs::Engine& engine, Picture& into, bool plain, int frames = 2) {
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(into.surface);
  ASSERT_NE(r, nullptr) << SDL_GetError();
  {
    cs::SceneRenderer scene(r, engine, into.surface->format->format);
    scene.options.plainDrawing = plain;
    for (int i = 0; i < frames; ++i) scene.draw(kWidth, kHeight);
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);
}

// Compared over blocks of kBlock x kBlock pixels: an edge of a picture
// moved by a pixel (scaling a clipped part instead of the whole, a tile
// scaled alone instead of within its chunk) hardly changes a block's mean
// colour; a missing chunk, a shifted row or swapped colour channels does.
constexpr int kBlock = 8;
constexpr int kFar = 24;  // a block's mean off by more than this in some channel

struct Difference {
  double meanPerChannel = 0;  // per pixel, 0..255
  double farBlocks = 0;       // share of blocks off by more than kFar
};

Difference compare(const Picture& a, const Picture& b) {
  Difference d;
  long long sum = 0, far = 0, blocks = 0;
  auto pixel = [](const Picture& p, int x, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(p.surface->pixels) + y * p.surface->pitch)[x];
  };
  for (int by = 0; by + kBlock <= kHeight; by += kBlock)
    for (int bx = 0; bx + kBlock <= kWidth; bx += kBlock) {
      int channelSum[3] = {0, 0, 0};
      for (int y = by; y < by + kBlock; ++y)
        for (int x = bx; x < bx + kBlock; ++x)
          for (int c = 0; c < 3; ++c) {
            const int va = static_cast<int>((pixel(a, x, y) >> (8 * c)) & 0xFF);
            const int vb = static_cast<int>((pixel(b, x, y) >> (8 * c)) & 0xFF);
            sum += std::abs(va - vb);
            channelSum[c] += va - vb;
          }
      int worst = 0;
      for (int c : channelSum) worst = std::max(worst, std::abs(c) / (kBlock * kBlock));
      far += worst > kFar;
      ++blocks;
    }
  d.meanPerChannel = static_cast<double>(sum) / (static_cast<double>(kWidth) * kHeight * 3);
  d.farBlocks = static_cast<double>(far) / static_cast<double>(blocks);
  return d;
}

// The two ways may place an edge a pixel apart, no more.
TEST(RenderCompare, FastDrawingShowsThePlainPicture) {
  struct Moment {
    const char* scene;
    const char* replay;
    double seconds;
  };
  const Moment moments[] = {{"Level1", "level1", 2.5}, {"Level4", "level4", 6}, {"Level5", "level5", 9}};
  cs::TypeRegistry types;
  cs::registerGameTypes(types);
  for (const Moment& m : moments) {
    SCOPED_TRACE(std::string(m.scene) + " at " + std::to_string(m.seconds) + " s");
    cs::SimOptions options;
    options.assetsRoot = CATSTEP_ASSETS;
    options.scene = m.scene;
    options.seconds = m.seconds;
    options.keepDump = false;
    std::string error;
    ASSERT_TRUE(cs::loadReplayFile(std::string(CATSTEP_TESTS) + "/replays/" + m.replay + ".json", options.events, error))
        << error;
    Picture fast, plain, earlier, zooming;
    int frame = 0;
    const int last = static_cast<int>(m.seconds * 60 + 0.5);
    options.afterFrame = [&](cs::Engine& engine) {
      ++frame;
      if (frame == last - 30) draw(engine, earlier, true);
      if (frame != last) return;
      draw(engine, fast, false);
      draw(engine, zooming, false, 1);
      draw(engine, plain, true);
    };
    types.resetCounters();
    const cs::SimResult r = cs::runSim(types, options);
    ASSERT_TRUE(r.ok) << r.error;
    // CATSTEP_RENDER_COMPARE=DIR keeps both pictures to look at.
    if (const char* dir = std::getenv("CATSTEP_RENDER_COMPARE")) {
      IMG_SavePNG(fast.surface, (std::string(dir) + "/" + m.scene + "_fast.png").c_str());
      IMG_SavePNG(plain.surface, (std::string(dir) + "/" + m.scene + "_plain.png").c_str());
    }
    const Difference same = compare(fast, plain);
    EXPECT_LT(same.meanPerChannel, 3.0);
    EXPECT_LT(same.farBlocks, 0.002);
    const Difference zoomed = compare(zooming, plain);
    EXPECT_LT(zoomed.meanPerChannel, 3.0) << "drawn as in a zoom";
    EXPECT_LT(zoomed.farBlocks, 0.002) << "drawn as in a zoom";
    // Half a second earlier the camera has moved: the measure tells them apart.
    const Difference moved = compare(earlier, plain);
    EXPECT_GT(moved.farBlocks, 0.02) << "the comparison would not see a wrong picture";
    std::printf("%s mean %.3f far %.5f zoomed mean %.3f far %.5f moved mean %.3f far %.5f\n", m.scene, same.meanPerChannel, same.farBlocks, zoomed.meanPerChannel, zoomed.farBlocks, moved.meanPerChannel, moved.farBlocks);
  }
}

}  // namespace
