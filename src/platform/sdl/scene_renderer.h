// Draws a running scene with an SDL_Renderer: sprites (sorted by sorting
// layer, then order), tile layers, particles, the screen-space UI and the
// debug overlay. The same code draws the window and off-screen pictures.
// Picture and glyph textures are cached for the renderer's lifetime.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/core/handle.h"
#include "platform/display/sprite_display.h"
#include "platform/base/math.h"

namespace cs {

class Engine;
class GameObject;
struct SpriteSheet;
class TileLayer;

// Where bodies were at the last two physics steps, so drawing can place them
// between the two at any refresh rate (a body moved by physics would
// otherwise stutter when frames and steps do not line up).
class PoseHistory {
 public:
  // After each engine tick.
  void capture(Engine& engine);
  // The drawing offset for an object (its own or its nearest ancestor's
  // body), zero when it has none.
  Vec2 offsetFor(const GameObject& o) const;
  void clear() { poses_.clear(); }

 private:
  struct Entry {
    Vec2 previous, current, drawn;
    uint64_t seen = 0;
  };
  std::unordered_map<const GameObject*, Entry> poses_;
  double lastFixed_ = -1;
  uint64_t capture_ = 0;
};

struct DrawOptions {
  std::vector<std::string> sortingLayers = kSortingLayers;
  bool debugOverlay = false;
  float touchOpacity = 1;  // on-screen controls' alpha (player's options)
  double frameMs = 0, updateMs = 0;  // shown by the overlay (update: the whole engine tick)
  double physicsMs = 0;              // of it, the physics steps
  const GameObject* focus = nullptr;  // the keyboard/controller focus, drawn outlined
  // Every copy handed to SDL whole, tile layers cell by cell, pictures in
  // their files' format: the plain, slow way, kept to check that the fast
  // way draws the same picture.
  bool plainDrawing = false;
};

class SceneRenderer {
 public:
  // `targetFormat`: the pixel format of what the renderer draws into, when
  // it is not a window's (a software renderer over a surface). Pictures are
  // kept in the alpha format laid out like it, so SDL's software blitters
  // blend without converting every pixel.
  SceneRenderer(SDL_Renderer* renderer, Engine& engine, Uint32 targetFormat = SDL_PIXELFORMAT_UNKNOWN);
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Draws one frame into the renderer's target, a view of w x h pixels.
  void draw(int w, int h, const PoseHistory* poses = nullptr);
  DrawOptions options;
  // World point -> view pixels for the last draw.
  Vec2 toScreen(Vec2 world) const;

 private:
  struct Tex {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
  };
  const Tex* sheetTexture(const SpriteSheet& sheet);
  TTF_Font* font(const std::string& name, int px);
  // A label in white, or with `outline` > 0 in its fill and outline colours
  // with the outline baked in (`outline` pixels wider on each side).
  const Tex* textTexture(const std::string& fontName, int px, const std::string& text, int outline = 0,
                         Color fill = {}, Color outlineColor = {});
  void drawFrame(const SpriteSheet& sheet, const std::string& frame, Vec2 world, float degrees, Vec2 scale,
                 bool mirrorX, bool mirrorY, Color tint);
  // A copy clipped to the view before SDL sees it: the software renderer
  // first scales a copy that crosses the target's edge whole into a
  // temporary picture.
  void copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, int flip = SDL_FLIP_NONE);
  SDL_Texture* makeTexture(SDL_Surface* surface);
  struct Chunk;
  void drawTiles(const TileLayer& t, Vec2 offset);
  void drawTilesDirect(const TileLayer& t, const SpriteSheet& sheet, Vec2 origin, int c0, int c1, int r0, int r1);
  const Chunk* tileChunk(const TileLayer& t, const SpriteSheet& sheet, int chunkX, int chunkY);
  void drawParticles();
  void drawUI(int w, int h);
  void drawOverlay();
  void fillRect(float x, float y, float w, float h, Color c);
  void drawLine(Vec2 a, Vec2 b);

  SDL_Renderer* r_;
  Engine& engine_;
  Vec2 viewMin_, viewMax_;
  float ppu_ = 1;  // view pixels per world unit
  int w_ = 0, h_ = 0;
  std::map<std::string, Tex> sheets_;
  std::map<std::string, TTF_Font*> fonts_;
  std::map<std::string, Tex> texts_;
  Uint32 textureFormat_ = SDL_PIXELFORMAT_UNKNOWN;  // unknown: the picture's own
  bool software_ = false;  // SDL's software renderer
  // Pictures scaled once to the size they are drawn at, mirrored and tinted
  // as they are drawn, so that every frame's copy is pixel for pixel and
  // plain: SDL's software renderer blends such a copy several times faster
  // than a scaled, mirrored or tinted one. Emptied when it grows too big.
  struct ScaledKey {
    SDL_Texture* texture;
    int x, y, w, h, dw, dh, flip;
    Uint32 tint;  // colour and alpha modulation, baked in
    auto operator<=>(const ScaledKey&) const = default;
  };
  // A picture is scaled once it was asked for at the same size in the
  // previous frame too (a pulsing label changes size every frame), and
  // dropped when a few seconds pass without it being drawn.
  SDL_Texture* scaled(SDL_Texture* texture, const SDL_Rect& src, int dw, int dh, int flip = SDL_FLIP_NONE);
  void dropScaled();
  // A copy whose size changes from frame to frame (a camera's zoom), not
  // scaled ahead: its visible part is stretched plainly into a scratch
  // picture, then blended pixel for pixel. False where that does not apply.
  bool stretchThenBlend(SDL_Texture* texture, const SDL_Rect& part, const SDL_FRect& onView);
  SDL_Texture* scratch_ = nullptr;
  Uint32 scratchFormat_ = 0;
  void forgetScaled(SDL_Texture* source);  // before `source` is destroyed
  void destroyTexture(SDL_Texture* source);
  void ageScaled();
  struct Scaled {
    SDL_Texture* texture = nullptr;
    uint64_t lastDrawn = 0;
  };
  std::map<ScaledKey, Scaled> scaled_;
  std::vector<ScaledKey> askedBefore_, askedNow_;
  size_t scaledPixels_ = 0;
  uint64_t frame_ = 0;
  // Tile layers drawn in chunks of kChunk x kChunk cells, cached as target
  // textures at the sheet's own resolution until the layer's rows change.
  // A chunk's texture covers only its filled cells (a one-row ground strip
  // is one row high); an empty chunk has none.
  static constexpr int kChunk = 16;
  struct Chunk {
    Tex tex;
    int x0 = 0, y0 = 0, columns = 0, rows = 0;  // filled cells, from the chunk's lower left
  };
  struct TileCache {
    unsigned revision = 0;
    std::map<std::pair<int, int>, Chunk> chunks;
    bool used = false;
  };
  std::map<std::pair<uint64_t, const TileLayer*>, TileCache> tiles_;
  bool ttfStarted_ = false;
};

}  // namespace cs
