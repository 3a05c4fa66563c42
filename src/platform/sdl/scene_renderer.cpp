/*
 * Draws one frame of the scene and its UI through SDL's 2D renderer. draw() derives the view from
 * the main camera, paints sprites and tile layers in sorted order, then particles, UI and the
 * optional overlay, and finally ages the caches. Unrotated pictures mostly pass through copy(),
 * which snaps them to whole pixels, clips them to the view and, on a software renderer, reuses
 * pictures scaled in an earlier frame. Textures are cached by sheet, label, tile chunk and scaled
 * size; one that scaled copies were made from must be destroyed through destroyTexture().
 * PoseHistory is filled separately, before drawing, to smooth movement between physics steps.
 */
#include "platform/sdl/scene_renderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <unordered_map>

#include "platform/animation/animation_controller.h"
#include "platform/scenes/assets.h"
#include "platform/display/camera.h"
#include "platform/display/sprite_display.h"
#include "platform/display/sprite_sheet.h"
#include "platform/display/tile_layer.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/media/particle_effect.h"
#include "platform/physics/physics_world.h"
#include "platform/physics/rigid_body.h"
#include "platform/sdl/text_outline.h"
#include "platform/core/services.h"
#include "platform/ui/scroll_view.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_layout.h"

namespace cs {
namespace {

Uint8 byte(float v) { return static_cast<Uint8>(std::lround(clamp01(v) * 255)); }
// Does not clamp t; the particle code passes a value already within 0..1.
Color lerp(Color a, Color b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
Color times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
// Draws into `target` while it lives, then gives the frame back what it drew
// into: its target, logical size and clip.
class TargetScope {
 public:
  // Target, logical size and clip are read before the switch, while the queries still answer for
  // the old target. A logical size of 0 x 0 turns scaling off, so coordinates inside the scope are
  // the texture's own pixels.
  TargetScope(SDL_Renderer* r, SDL_Texture* target) : r_(r), previous_(SDL_GetRenderTarget(r)) {
    SDL_RenderGetLogicalSize(r_, &lw_, &lh_);
    clipped_ = SDL_RenderIsClipEnabled(r_);
    if (clipped_) SDL_RenderGetClipRect(r_, &clip_);
    SDL_SetRenderTarget(r_, target);
    SDL_RenderSetLogicalSize(r_, 0, 0);
  }
  ~TargetScope() {
    // The target comes first, because logical size and clip are set on whatever target is current.
    // As each scope puts back what it found, scopes can be nested.
    SDL_SetRenderTarget(r_, previous_);
    if (lw_ > 0 && lh_ > 0) SDL_RenderSetLogicalSize(r_, lw_, lh_);
    if (clipped_) SDL_RenderSetClipRect(r_, &clip_);
  }
  // A copy would restore the old target a second time, in the middle of someone else's drawing.
  TargetScope(const TargetScope&) = delete;
  TargetScope& operator=(const TargetScope&) = delete;

 private:
  SDL_Renderer* r_;
  SDL_Texture* previous_;
  int lw_ = 0, lh_ = 0;
  SDL_Rect clip_{};
  bool clipped_ = false;
};

unsigned rgba(Color c) {
  // Red is the top byte and alpha the lowest: opaque red is ff0000ff. It serves as the colour part
  // of a label's cache key.
  return (unsigned{byte(c.r)} << 24) | (unsigned{byte(c.g)} << 16) | (unsigned{byte(c.b)} << 8) | byte(c.a);
}

// The screen area an element may draw in: the viewports of the scroll views
// above it, intersected (drawn boxes of ancestors come before it). False
// when nothing above clips it.
bool clipOf(const GameObject& o, const std::unordered_map<const GameObject*, UIBox>& boxes, UIBox& clip) {
  bool clipped = false;
  // Starts at the parent, so a scroll view is not clipped by its own viewport.
  for (const GameObject* p = o.parent(); p; p = p->parent()) {
    if (!p->getComponent<ScrollView>()) continue;
    auto it = boxes.find(p);
    if (it == boxes.end()) continue;
    const UIBox& b = it->second;
    if (!clipped) {
      clip = b;
    } else {
      // The overlap of both boxes: x from 0 to 100 met with 60 to 160 gives x = 60 and width 40.
      // Boxes that do not meet give a size of 0 instead of a negative one, which drawUI then
      // skips.
      const float x0 = std::max(clip.x, b.x), y0 = std::max(clip.y, b.y);
      const float x1 = std::min(clip.x + clip.w, b.x + b.w), y1 = std::min(clip.y + clip.h, b.y + b.h);
      clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clipped = true;
  }
  return clipped;
}

// The 32-bit alpha format whose colour bytes lie where the target's do.
Uint32 alphaFormatLike(Uint32 target) {
  // Formats whose fourth byte is unused are paired with the alpha format of the same byte order.
  // Others give UNKNOWN, and then the constructor picks no texture format.
  switch (target) {
    case SDL_PIXELFORMAT_RGB888:
    case SDL_PIXELFORMAT_ARGB8888: return SDL_PIXELFORMAT_ARGB8888;
    case SDL_PIXELFORMAT_BGR888:
    case SDL_PIXELFORMAT_ABGR8888: return SDL_PIXELFORMAT_ABGR8888;
    case SDL_PIXELFORMAT_RGBX8888:
    case SDL_PIXELFORMAT_RGBA8888: return SDL_PIXELFORMAT_RGBA8888;
    case SDL_PIXELFORMAT_BGRX8888:
    case SDL_PIXELFORMAT_BGRA8888: return SDL_PIXELFORMAT_BGRA8888;
    default: return SDL_PIXELFORMAT_UNKNOWN;
  }
}

}  // namespace

// ---- interpolation -------------------------------------------------------

void PoseHistory::capture(Engine& engine) {
  // Meant for one call per drawn frame: the counter marks which entries this capture has seen, and
  // comparing fixedTime with the last value tells whether physics stepped in between.
  ++capture_;
  const double fixed = engine.time().fixedTime();
  const bool stepped = fixed != lastFixed_;
  lastFixed_ = fixed;
  const double dt = engine.time().fixedDeltaTime();
  // How far the frame lies between two steps: with a step of 0.02, fixed time 1.00 and time 1.015
  // this is 0.75. Without a step length it is 1, which draws the current pose.
  const float alpha = dt > 0 ? static_cast<float>(std::clamp((engine.time().time() - fixed) / dt, 0.0, 1.0)) : 1;
  for (GameObject* o : engine.objects()) {
    if (o->destroyed() || !o->activeInHierarchy() || !o->getComponent<RigidBody>()) continue;
    const Vec2 now = o->position().xy();
    auto [it, fresh] = poses_.try_emplace(o);
    Entry& e = it->second;
    // Equal poses give an offset of zero, so an object that has just appeared does not slide in
    // from another place.
    if (fresh || e.seen + 1 != capture_) e.previous = e.current = now;  // new, or teleported back in
    else if (stepped) {
      // The pose of the last capture becomes the start of the blend and the new one its end.
      e.previous = e.current;
      e.current = now;
    } else if (now != e.current) {
      e.previous = e.current = now;  // moved by game code outside physics
    }
    e.seen = capture_;
    // Moving from x = 2 to 3 with alpha 0.75 draws at 2.75, so pictures trail the physics a little
    // in exchange for even movement.
    e.drawn = e.previous + (e.current - e.previous) * alpha;
  }
  // The keys are plain pointers, and a freed object's address may come back as another object, so
  // entries not seen in this capture are removed at once.
  std::erase_if(poses_, [&](const auto& kv) { return kv.second.seen != capture_; });
}

// The nearest object upwards that has a history decides, so a sprite on a child moves along with
// its parent's body. In the example of 2.75 drawn for 3 the offset is -0.25; with no body above
// there is none.
Vec2 PoseHistory::offsetFor(const GameObject& o) const {
  for (const GameObject* p = &o; p; p = p->parent()) {
    auto it = poses_.find(p);
    if (it != poses_.end()) return it->second.drawn - it->second.current;
  }
  return {};
}

// ---- renderer ------------------------------------------------------------

SceneRenderer::SceneRenderer(SDL_Renderer* renderer, Engine& engine, Uint32 targetFormat)
    : r_(renderer), engine_(engine) {
  // Uses SDL_ttf if someone has started it already. If it cannot start, font() returns null and
  // labels are left out, while the rest is drawn.
  ttfStarted_ = TTF_WasInit() > 0 || TTF_Init() == 0;
  if (targetFormat == SDL_PIXELFORMAT_UNKNOWN)
    if (SDL_Window* window = SDL_RenderGetWindow(r_)) targetFormat = SDL_GetWindowPixelFormat(window);
  // Textures laid out like the target spare a software blend from reordering bytes. The format is
  // chosen only when the renderer lists it as supported; otherwise makeTexture leaves the choice
  // to SDL.
  const Uint32 wanted = alphaFormatLike(targetFormat);
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(r_, &info) == 0) {
    software_ = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    for (Uint32 i = 0; wanted != SDL_PIXELFORMAT_UNKNOWN && i < info.num_texture_formats; ++i)
      if (info.texture_formats[i] == wanted) textureFormat_ = wanted;
  }
}

// Frees the textures and fonts but not the SDL renderer, which belongs to the caller and must
// still exist here, since its textures are being destroyed.
SceneRenderer::~SceneRenderer() {
  dropScaled();
  if (scratch_) SDL_DestroyTexture(scratch_);
  for (auto& [k, t] : sheets_) SDL_DestroyTexture(t.texture);
  for (auto& [k, t] : texts_) SDL_DestroyTexture(t.texture);
  for (auto& [k, f] : fonts_) TTF_CloseFont(f);
  for (auto& [k, cache] : tiles_)
    for (auto& [c, chunk] : cache.chunks) SDL_DestroyTexture(chunk.tex.texture);
}

// Loads a sheet's picture on first use and keeps it under the sheet's name.
const SceneRenderer::Tex* SceneRenderer::sheetTexture(const SpriteSheet& sheet) {
  auto it = sheets_.find(sheet.name);
  if (it != sheets_.end()) return it->second.texture ? &it->second : nullptr;
  Tex t;
  std::string why;
  const auto resolved = engine_.assets().resolveFile("pictures/" + sheet.image, why);
  const std::string path = resolved ? resolved->string() : "";
  if (!resolved) {
    engine_.log().error("picture of sheet \"" + sheet.name + "\": " + why);
  } else if (SDL_Surface* s = IMG_Load(path.c_str())) {
    t.texture = makeTexture(s);
    t.w = s->w;
    t.h = s->h;
    SDL_FreeSurface(s);
    if (t.texture) SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
  } else {
    engine_.log().error("picture " + path + ": " + IMG_GetError());
  }
  // Stored even when loading failed. The entry without a texture makes later calls return null at
  // once, so the file is not tried again and the error is logged once rather than in each frame.
  Tex& stored = sheets_[sheet.name] = t;
  return stored.texture ? &stored : nullptr;
}

// One font object per file and pixel size. A font that could not be opened is remembered as null,
// so its error is logged once.
TTF_Font* SceneRenderer::font(const std::string& name, int px) {
  if (!ttfStarted_) return nullptr;
  const std::string key = name + "@" + std::to_string(px);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  std::string why;
  const auto path = engine_.assets().resolveFile("fonts/" + name, why);
  TTF_Font* f = path ? TTF_OpenFont(path->c_str(), px) : nullptr;
  if (!path) engine_.log().error("font: " + why);
  else if (!f) engine_.log().error("font " + path->string() + ": " + TTF_GetError());
  return fonts_[key] = f;
}

// Returns a label as a texture, or null for empty text or a missing font. A plain label's key is
// like "a.ttf@28:Score 5", without colours, so one white texture serves any colour. An outlined
// one has its colours baked in, so they join the key: "a.ttf@28|2|ffffffff|000000ff:Score 5".
const SceneRenderer::Tex* SceneRenderer::textTexture(const std::string& fontName, int px, const std::string& text,
                                                       int outline, Color fill, Color outlineColor) {
  std::string key = fontName + "@" + std::to_string(px);
  if (outline > 0) {
    char colours[40];
    std::snprintf(colours, sizeof colours, "|%d|%08x|%08x", outline, rgba(fill), rgba(outlineColor));
    key += colours;
  }
  key += ":" + text;
  auto it = texts_.find(key);
  if (it != texts_.end()) return &it->second;
  TTF_Font* f = font(fontName, px);
  if (!f || text.empty()) return nullptr;
  // Rendered white; a plain label's colour tints it at draw time.
  SDL_Surface* s = TTF_RenderUTF8_Blended(f, text.c_str(), SDL_Color{255, 255, 255, 255});
  // The baked picture replaces the white glyphs, whose surface is freed here. If baking gives
  // nothing, the check below returns null and drawUI falls back to the plain label.
  if (s && outline > 0) {
    SDL_Surface* glyphs = s;
    s = bakeOutlinedText(glyphs, outline, fill, outlineColor);
    SDL_FreeSurface(glyphs);
  }
  if (!s) return nullptr;
  // The whole cache is emptied before the new label is added, so a pointer returned earlier may be
  // gone after the next call: use it before asking for another label. destroyTexture also removes
  // the scaled copies made from these labels.
  if (texts_.size() > 512) {  // changing labels (scores, timers) would pile up
    for (auto& [k, t] : texts_) destroyTexture(t.texture);
    texts_.clear();
  }
  Tex t{makeTexture(s), s->w, s->h};
  SDL_FreeSurface(s);
  return &(texts_[key] = t);
}

// Converts the picture once, when it is loaded, rather than leaving the difference in format to
// later copies. If the conversion fails the surface is used as it is. The surface stays the
// caller's to free.
SDL_Texture* SceneRenderer::makeTexture(SDL_Surface* s) {
  if (textureFormat_ == SDL_PIXELFORMAT_UNKNOWN || options.plainDrawing || s->format->format == textureFormat_)
    return SDL_CreateTextureFromSurface(r_, s);
  SDL_Surface* converted = SDL_ConvertSurfaceFormat(s, textureFormat_, 0);
  if (!converted) return SDL_CreateTextureFromSurface(r_, s);
  SDL_Texture* t = SDL_CreateTextureFromSurface(r_, converted);
  SDL_FreeSurface(converted);
  return t;
}

// Draws part of a texture upright into the view. Copies that change size or are mirrored try a
// picture scaled in advance; those without one are drawn from the source, clipped to the visible
// part. The order matters: the edges are rounded first, so that the same picture has the same
// pixel size in later frames and can be found again.
void SceneRenderer::copy(SDL_Texture* texture, const SDL_Rect& src, const SDL_FRect& dst, int flip) {
  // This path does not use `flip`. drawFrame makes its own SDL call in plain mode, and the other
  // callers do not mirror.
  if (options.plainDrawing) {
    SDL_RenderCopyF(r_, texture, &src, &dst);
    return;
  }
  if (dst.w <= 0 || dst.h <= 0) return;
  // Both edges on whole pixels, so that neighbouring copies (tile chunks)
  // meet without a seam.
  const float left = std::round(dst.x), top = std::round(dst.y);
  // The far edge is rounded rather than the width: x = 10.4 with width 20.3 covers 10 to 31, and a
  // neighbour starting at 30.7 also begins at 31.
  float right = std::round(dst.x + dst.w), bottom = std::round(dst.y + dst.h);
  // Drawn at its own size (text, pixel-true pictures): it stays that size.
  if (std::abs(dst.w - static_cast<float>(src.w)) < 0.01f) right = left + static_cast<float>(src.w);
  // Rounding alone could add a row: y = -0.5 with height 32 would run from -1 to 32, which is 33
  // rows. Here the bottom becomes 31 and the picture is not stretched.
  if (std::abs(dst.h - static_cast<float>(src.h)) < 0.01f) bottom = top + static_cast<float>(src.h);
  // From here on x0..y1 is the visible part, while left..bottom remains the whole picture, from
  // which the source position is worked out.
  const float x0 = std::max(left, 0.0f), y0 = std::max(top, 0.0f);
  const float x1 = std::min(right, static_cast<float>(w_)), y1 = std::min(bottom, static_cast<float>(h_));
  if (x0 >= x1 || y0 >= y1) return;
  const int dw = static_cast<int>(right - left), dh = static_cast<int>(bottom - top);
  if (dw != src.w || dh != src.h || flip != SDL_FLIP_NONE) {
    // The part is measured from the scaled picture's own corner: with left at -10 and x0 at 0 it
    // starts 10 pixels in.
    if (SDL_Texture* t = scaled(texture, src, dw, dh, flip)) {
      // Pixel for pixel from the scaled picture: the visible part only.
      const SDL_Rect part{static_cast<int>(x0 - left), static_cast<int>(y0 - top), static_cast<int>(x1 - x0),
                          static_cast<int>(y1 - y0)};
      const SDL_FRect onView{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderCopyF(r_, t, &part, &onView);
      return;
    }
  }
  if (flip != SDL_FLIP_NONE) {  // not scaled ahead: SDL mirrors it whole
    const SDL_FRect whole{left, top, right - left, bottom - top};
    SDL_RenderCopyExF(r_, texture, &src, &whole, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
    return;
  }
  const bool whole = x0 == left && y0 == top && x1 == right && y1 == bottom;
  SDL_Rect part = src;
  if (!whole) {
    // The source pixels under the visible part, rounded to whole pixels.
    const float kx = static_cast<float>(src.w) / (right - left), ky = static_cast<float>(src.h) / (bottom - top);
    // Example: a source 16 wide drawn 64 wide from left = -32 has kx = 0.25. The visible part
    // starts 32 pixels in, so it reads from source pixel 8.
    const int sx0 = src.x + static_cast<int>(std::lround((x0 - left) * kx));
    const int sy0 = src.y + static_cast<int>(std::lround((y0 - top) * ky));
    const int sx1 = src.x + static_cast<int>(std::lround((x1 - left) * kx));
    const int sy1 = src.y + static_cast<int>(std::lround((y1 - top) * ky));
    // A visible strip so thin that it rounds to no source pixel is not drawn.
    if (sx1 <= sx0 || sy1 <= sy0) return;
    part = SDL_Rect{sx0, sy0, sx1 - sx0, sy1 - sy0};
  }
  const SDL_FRect onView{x0, y0, x1 - x0, y1 - y0};
  // When the stretch in two steps is not possible it returns false without touching the view, and
  // the plain copy below does the work.
  if ((dw != src.w || dh != src.h) && stretchThenBlend(texture, part, onView)) return;
  SDL_RenderCopyF(r_, texture, &part, &onView);
}

// Splits a scaled, blended copy in two for the software renderer: stretch into a scratch texture
// without blending, then blend that at its own size. It covers the frames in which scaled() has no
// picture ready yet.
bool SceneRenderer::stretchThenBlend(SDL_Texture* texture, const SDL_Rect& part, const SDL_FRect& onView) {
  if (!software_ || !SDL_RenderTargetSupported(r_)) return false;
  const int pw = static_cast<int>(onView.w), ph = static_cast<int>(onView.h);
  // The scratch texture is made as large as the view, so a bigger piece would not fit; copy() has
  // already clipped to the view.
  if (pw <= 0 || ph <= 0 || pw > w_ || ph > h_) return false;
  Uint32 format = 0;
  if (SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr) != 0) return false;
  int sw = 0, sh = 0;
  if (scratch_) SDL_QueryTexture(scratch_, nullptr, nullptr, &sw, &sh);
  if (!scratch_ || scratchFormat_ != format || pw > sw || ph > sh) {  // none yet, another layout, or the view grew
    if (scratch_) SDL_DestroyTexture(scratch_);
    // Kept for later calls in the source's format. If it cannot be made, scratch_ is null and the
    // next call tries again.
    scratch_ = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, w_, h_);
    scratchFormat_ = format;
    if (!scratch_) return false;
  }
  // The source texture is shared with other draws, so its tint and blend mode are noted here and
  // put back after the stretch.
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(texture, &mode);
  const SDL_Rect into{0, 0, pw, ph};
  {
    // A plain stretch (no blending, no tint) is SDL's quick scaling path.
    const TargetScope scratch(r_, scratch_);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(texture, 255);
    SDL_RenderCopy(r_, texture, &part, &into);
    SDL_SetTextureBlendMode(texture, mode);
    SDL_SetTextureColorMod(texture, r, g, b);
    SDL_SetTextureAlphaMod(texture, a);
  }
  // The tint and blend mode that the stretch left out are applied in this second step, so each
  // takes effect once.
  SDL_SetTextureBlendMode(scratch_, mode);
  SDL_SetTextureColorMod(scratch_, r, g, b);
  SDL_SetTextureAlphaMod(scratch_, a);
  SDL_RenderCopyF(r_, scratch_, &into, &onView);
  return true;
}

// Returns a copy of the source part already scaled, mirrored and tinted, or null when the caller
// should draw it another way.
SDL_Texture* SceneRenderer::scaled(SDL_Texture* texture, const SDL_Rect& src, int dw, int dh, int flip) {
  // Only where SDL blends in software; a GPU scales for nothing.
  if (!software_ || !SDL_RenderTargetSupported(r_)) return nullptr;
  constexpr size_t kMaxPixels = 48u << 20;  // about 190 MB of scaled pictures
  Uint8 r = 255, g = 255, b = 255, a = 255;
  SDL_GetTextureColorMod(texture, &r, &g, &b);
  SDL_GetTextureAlphaMod(texture, &a);
  // The tint is painted into the copy, so it has to be part of the key: the same picture in two
  // colours makes two entries.
  const Uint32 tint = (Uint32{r} << 24) | (Uint32{g} << 16) | (Uint32{b} << 8) | a;
  const ScaledKey key{texture, src.x, src.y, src.w, src.h, dw, dh, flip, tint};
  auto it = scaled_.find(key);
  if (it == scaled_.end()) {
    // A size must also have been asked for in the previous frame before a copy is made. A picture
    // that changes size from frame to frame, as during a zoom, thus does not fill the cache with
    // copies used once.
    askedNow_.push_back(key);
    if (std::find(askedBefore_.begin(), askedBefore_.end(), key) == askedBefore_.end()) return nullptr;
    const size_t pixels = static_cast<size_t>(dw) * static_cast<size_t>(dh);
    // One copy may take a quarter of the budget, 12,582,912 pixels; 4096 x 3072 is exactly that
    // and still allowed.
    if (pixels > kMaxPixels / 4) return nullptr;
    // When the budget would be exceeded everything goes, and what is still on screen is built
    // again as it is drawn. copy() uses the returned texture at once, so it holds no pointer
    // across this.
    if (scaledPixels_ + pixels > kMaxPixels) dropScaled();
    Uint32 format = textureFormat_;
    if (format == SDL_PIXELFORMAT_UNKNOWN) SDL_QueryTexture(texture, &format, nullptr, nullptr, nullptr);
    SDL_Texture* out = SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, dw, dh);
    if (!out) return nullptr;
    SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
    SDL_GetTextureBlendMode(texture, &mode);
    {
      const TargetScope into(r_, out);
      // Without blending, colour and alpha are copied as they are; blending would mix them with
      // the undefined contents of the new texture. The source's own mode is put back and also
      // given to the copy.
      SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      SDL_RenderCopyEx(r_, texture, &src, nullptr, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
      SDL_SetTextureBlendMode(texture, mode);
    }
    SDL_SetTextureBlendMode(out, mode);
    it = scaled_.emplace(key, Scaled{out, 0}).first;
    scaledPixels_ += pixels;
  }
  // Marks the copy as in use, which keeps ageScaled() from dropping it.
  it->second.lastDrawn = frame_;
  return it->second.texture;
}

void SceneRenderer::dropScaled() {
  for (auto& [k, t] : scaled_) SDL_DestroyTexture(t.texture);
  scaled_.clear();
  scaledPixels_ = 0;
}

// Removes the copies made from one texture. The smallest possible key for that texture finds its
// first entry, and the loop stops where the next texture begins, so the key's order has to compare
// the texture first.
void SceneRenderer::forgetScaled(SDL_Texture* source) {
  for (auto it = scaled_.lower_bound(ScaledKey{source, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, INT_MIN, 0});
       it != scaled_.end() && it->first.texture == source;) {
    SDL_DestroyTexture(it->second.texture);
    scaledPixels_ -= static_cast<size_t>(it->first.dw) * static_cast<size_t>(it->first.dh);
    it = scaled_.erase(it);
  }
}

// SDL may give a new texture the address of a destroyed one, and a leftover scaled copy would then
// show the old picture. Its copies therefore go first.
void SceneRenderer::destroyTexture(SDL_Texture* source) {
  if (!source) return;
  forgetScaled(source);
  SDL_DestroyTexture(source);
}

// Runs at the end of each draw(): this frame's requests become "the previous frame" for scaled(),
// and the emptied list starts the next one.
void SceneRenderer::ageScaled() {
  constexpr uint64_t kKeepFrames = 180;  // about three seconds undrawn
  ++frame_;
  askedBefore_.swap(askedNow_);
  askedNow_.clear();
  // The cache is searched only every 60 frames, so an unused copy goes at an age of 181 to 240
  // frames. One last drawn in frame 60 is still kept at 240 and dropped at 300.
  if (frame_ % 60 != 0) return;
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (frame_ - it->second.lastDrawn <= kKeepFrames) {
      ++it;
      continue;
    }
    SDL_DestroyTexture(it->second.texture);
    scaledPixels_ -= static_cast<size_t>(it->first.dw) * static_cast<size_t>(it->first.dh);
    it = scaled_.erase(it);
  }
}

// World y points up and screen y down, so y is measured from the view's top edge: with the top at
// 5 and 100 pixels per unit, a point at y = 2 lands on row 300.
Vec2 SceneRenderer::toScreen(Vec2 w) const { return {(w.x - viewMin_.x) * ppu_, (viewMax_.y - w.y) * ppu_}; }

// Sets the renderer's draw colour and leaves it set, so code that draws lines afterwards has to
// choose its own colour again.
void SceneRenderer::fillRect(float x, float y, float w, float h, Color c) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(r_, byte(c.r), byte(c.g), byte(c.b), byte(c.a));
  const SDL_FRect rect{x, y, w, h};
  SDL_RenderFillRectF(r_, &rect);
}

// Uses the draw colour that is current, which drawOverlay sets before each group of shapes.
void SceneRenderer::drawLine(Vec2 a, Vec2 b) {
  const Vec2 p = toScreen(a), q = toScreen(b);
  SDL_RenderDrawLineF(r_, p.x, p.y, q.x, q.y);
}

// Draws one frame of a sheet with its pivot on the given world point. The sign of `scale` is
// ignored; the caller turns a negative scale into the mirror flags. An unknown frame or a missing
// picture draws nothing.
void SceneRenderer::drawFrame(const SpriteSheet& sheet, const std::string& frameName, Vec2 world, float degrees,
                              Vec2 scale, bool mirrorX, bool mirrorY, Color tint) {
  const SpriteFrame* f = sheet.frame(frameName);
  const Tex* tex = f ? sheetTexture(sheet) : nullptr;
  if (!tex) return;
  // Screen pixels per picture pixel: at 100 pixels per unit on screen and 50 in the sheet this is
  // 2, so a frame 32 wide covers 64.
  const float k = ppu_ / sheet.pixelsPerUnit;
  const float dw = f->w * k * std::abs(scale.x), dh = f->h * k * std::abs(scale.y);
  // The pivot inside the drawn (possibly mirrored) picture, from its top-left.
  const float cx = (mirrorX ? 1 - f->pivot.x : f->pivot.x) * dw;
  // The pivot counts from the bottom left, the picture from the top left. On a 64 x 64 picture a
  // pivot of (0.25, 0) lies at (16, 64), and mirrored in x at (48, 64).
  const float cy = (mirrorY ? f->pivot.y : 1 - f->pivot.y) * dh;
  const Vec2 at = toScreen(world);
  const SDL_FRect dst{at.x - cx, at.y - cy, dw, dh};
  if (dst.x > w_ + dw + dh || dst.y > h_ + dw + dh || dst.x + dw < -dh || dst.y + dh < -dw) return;  // off screen
  const SDL_Rect src{f->x, f->y, f->w, f->h};
  const SDL_FPoint centre{cx, cy};
  // The frames of a sheet share one texture, and the previous draw may have left its own tint
  // there, so it is set before each copy.
  SDL_SetTextureColorMod(tex->texture, byte(tint.r), byte(tint.g), byte(tint.b));
  SDL_SetTextureAlphaMod(tex->texture, byte(tint.a));
  const int flip = (mirrorX ? SDL_FLIP_HORIZONTAL : 0) | (mirrorY ? SDL_FLIP_VERTICAL : 0);
  // A turned copy goes to SDL whole; any other is clipped first.
  if (degrees == 0 && !options.plainDrawing) return copy(tex->texture, src, dst, flip);
  // SDL turns clockwise for positive angles, so the sign is reversed.
  SDL_RenderCopyExF(r_, tex->texture, &src, &dst, -degrees, &centre, static_cast<SDL_RendererFlip>(flip));
}

// Draws the visible part of a tile layer from chunk textures, so that a frame needs a few large
// copies instead of one for each cell. `offset` is the smoothing shift from PoseHistory.
void SceneRenderer::drawTiles(const TileLayer& t, Vec2 offset) {
  std::string error;
  const SpriteSheet* sheet = engine_.assets().findSheet(t.sheet, error);
  if (!sheet || t.cellSize <= 0) return;
  // Marked before the return for layers outside the view. Otherwise draw() would discard the
  // chunks of a layer that is off screen for a moment and they would have to be painted again.
  if (auto it = tiles_.find({t.gameObject().sequence(), &t}); it != tiles_.end()) it->second.used = true;
  const Vec2 origin = t.gameObject().position().xy() + offset;
  const float cs = t.cellSize;
  // Only the cells inside the view.
  const int c0 = std::max(0, static_cast<int>(std::floor((viewMin_.x - origin.x) / cs)));
  // With the view's left edge at -3, the layer at -10 and cells of size 1, the first column is 7.
  // The floor rounds correctly left of the origin as well, and the limits keep the range inside
  // the grid; a layer wholly outside leaves an empty range.
  const int c1 = std::min(t.columns() - 1, static_cast<int>(std::floor((viewMax_.x - origin.x) / cs)));
  const int r0 = std::max(0, static_cast<int>(std::floor((viewMin_.y - origin.y) / cs)));
  const int r1 = std::min(t.rowCount() - 1, static_cast<int>(std::floor((viewMax_.y - origin.y) / cs)));
  if (c0 > c1 || r0 > r1) return;
  if (options.plainDrawing || !SDL_RenderTargetSupported(r_)) return drawTilesDirect(t, *sheet, origin, c0, c1, r0, r1);
  TileCache& cache = tiles_[{t.gameObject().sequence(), &t}];
  cache.used = true;
  // A new revision means the cells may have changed, so the painted chunks are dropped and made
  // again when they come into view.
  if (cache.revision != t.revision()) {
    for (auto& [k, c] : cache.chunks) destroyTexture(c.tex.texture);
    cache.chunks.clear();
    cache.revision = t.revision();
  }
  // Cell numbers are not negative here, so the integer division gives the right chunk.
  for (int cy = r0 / kChunk; cy <= r1 / kChunk; ++cy)
    for (int cx = c0 / kChunk; cx <= c1 / kChunk; ++cx) {
      const Chunk* chunk = tileChunk(t, *sheet, cx, cy);
      if (!chunk || !chunk->tex.texture) continue;
      // The texture covers just the filled cells of the chunk. Its top edge is the upper side of
      // the highest filled row, hence y0 + rows.
      const Vec2 topLeft = toScreen({origin.x + (cx * kChunk + chunk->x0) * cs, origin.y + (cy * kChunk + chunk->y0 + chunk->rows) * cs});
      const SDL_FRect dst{topLeft.x, topLeft.y, chunk->columns * cs * ppu_, chunk->rows * cs * ppu_};
      // The layer's colour is applied when drawing; chunks are painted untinted, so a colour
      // change needs no repaint.
      SDL_SetTextureColorMod(chunk->tex.texture, byte(t.color.r), byte(t.color.g), byte(t.color.b));
      SDL_SetTextureAlphaMod(chunk->tex.texture, byte(t.color.a));
      copy(chunk->tex.texture, SDL_Rect{0, 0, chunk->tex.w, chunk->tex.h}, dst);
    }
}

// Returns a chunk, painting it on first use. Finding the layer's cache entry and its revision
// check are drawTiles' work and must come first.
const SceneRenderer::Chunk* SceneRenderer::tileChunk(const TileLayer& t, const SpriteSheet& sheet, int chunkX,
                                                     int chunkY) {
  TileCache& cache = tiles_[{t.gameObject().sequence(), &t}];
  auto it = cache.chunks.find({chunkX, chunkY});
  if (it != cache.chunks.end()) return &it->second;
  // Entered before anything can fail, so a chunk with no tiles or no picture is remembered as
  // empty and not examined again until the revision changes.
  Chunk& out = cache.chunks[{chunkX, chunkY}];
  const Tex* sheetTex = sheetTexture(sheet);
  if (!sheetTex) return &out;
  // The filled cells' bounds inside the chunk.
  auto frameAt = [&](int x, int y) -> const SpriteFrame* {
    const int i = t.cell(chunkX * kChunk + x, chunkY * kChunk + y);
    return i < 0 ? nullptr : sheet.frame(t.palette[static_cast<size_t>(i)]);
  };
  // The bounds start inside out, so maxX is still -1 if no cell is filled. Tiles in columns 3 to 5
  // and rows 0 to 1 give 3 columns and 2 rows.
  int minX = kChunk, minY = kChunk, maxX = -1, maxY = -1;
  for (int y = 0; y < kChunk; ++y)
    for (int x = 0; x < kChunk; ++x)
      if (frameAt(x, y)) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
  if (maxX < 0) return &out;  // nothing to draw
  out.x0 = minX;
  out.y0 = minY;
  out.columns = maxX - minX + 1;
  out.rows = maxY - minY + 1;
  // Cells are painted at the sheet's own resolution: 16 pixels per unit and cells of size 1 give
  // 16, so 3 x 2 cells need a 48 x 32 texture. The minimum of 1 keeps tiny cells from giving an
  // empty texture.
  const int cellPx = std::max(1, static_cast<int>(std::lround(sheet.pixelsPerUnit * t.cellSize)));
  const int pw = out.columns * cellPx, ph = out.rows * cellPx;
  const Uint32 format = textureFormat_ != SDL_PIXELFORMAT_UNKNOWN ? textureFormat_ : Uint32{SDL_PIXELFORMAT_RGBA8888};
  out.tex = {SDL_CreateTexture(r_, format, SDL_TEXTUREACCESS_TARGET, pw, ph), pw, ph};
  if (!out.tex.texture) return &out;
  SDL_SetTextureBlendMode(out.tex.texture, SDL_BLENDMODE_BLEND);
  // Drawn at the texture's own pixels: the window's logical scaling is off
  // while the chunk is painted.
  const TargetScope into(r_, out.tex.texture);
  // A new target texture has undefined contents. Clearing it to transparent lets the gaps between
  // tiles show what lies behind the layer.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderClear(r_);
  // A sprite from the same sheet may have left its tint on the texture, which would otherwise be
  // painted into the chunk for good.
  SDL_SetTextureColorMod(sheetTex->texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(sheetTex->texture, 255);
  for (int y = minY; y <= maxY; ++y)
    for (int x = minX; x <= maxX; ++x) {
      const SpriteFrame* f = frameAt(x, y);
      if (!f) continue;
      const SDL_Rect src{f->x, f->y, f->w, f->h};
      // Rows count upwards and pixels downwards, so the highest filled row is painted at y = 0.
      const SDL_Rect dst{(x - minX) * cellPx, (maxY - y) * cellPx, cellPx, cellPx};
      SDL_RenderCopy(r_, sheetTex->texture, &src, &dst);
    }
  return &out;
}

// Draws tile by tile, for plain drawing and for renderers that cannot draw into textures.
void SceneRenderer::drawTilesDirect(const TileLayer& t, const SpriteSheet& sheet, Vec2 origin, int c0, int c1, int r0,
                                    int r1) {
  const float cs = t.cellSize;
  for (int r = r0; r <= r1; ++r)
    for (int c = c0; c <= c1; ++c) {
      const int i = t.cell(c, r);
      if (i < 0) continue;
      const std::string& name = t.palette[static_cast<size_t>(i)];
      const SpriteFrame* f = sheet.frame(name);
      if (!f) continue;
      // Each tile fills its cell whatever its picture's size.
      const Vec2 size = sheet.size(*f);
      // A picture 2 units wide in a cell of 1 gets the scale 0.5. A size of zero would divide by
      // zero, so the scale stays 1 there.
      const Vec2 scale{size.x > 0 ? cs / size.x : 1, size.y > 0 ? cs / size.y : 1};
      // drawFrame puts the pivot on the point it is given, so that point is the cell's corner plus
      // the pivot's share of the cell: the middle for a pivot of 0.5.
      const Vec2 pivotWorld{origin.x + c * cs + f->pivot.x * cs, origin.y + r * cs + f->pivot.y * cs};
      drawFrame(sheet, name, pivotWorld, 0, scale, false, false, t.color);
    }
}

void SceneRenderer::drawParticles() {
  for (ParticleEffect* p : engine_.services().particleEffects()) {
    if (!p->gameObject().activeInHierarchy()) continue;
    for (const ParticleEffect::Particle& q : p->particles()) {
      // The share of its life a particle has used; a life of zero counts as finished instead of
      // dividing by zero. At age 0.5 of 2 the share is 0.25, and a size going from 0.4 to 0 is
      // then 0.3 units.
      const float t = q.life > 0 ? clamp01(q.age / q.life) : 1;
      const float size = (p->startSize + (p->endSize - p->startSize) * t) * ppu_;
      const Vec2 s = toScreen(q.position);
      fillRect(s.x - size / 2, s.y - size / 2, size, size, lerp(p->startColor, p->endColor, t));
    }
  }
}

// Draws a whole frame of w x h pixels. Without `poses` objects appear at their current positions,
// unsmoothed, which is how renderToPng uses it.
void SceneRenderer::draw(int w, int h, const PoseHistory* poses) {
  w_ = w;
  h_ = h;
  Camera* cam = Camera::main(engine_);
  Color bg{0, 0, 0, 1};
  // Used when there is no camera: a black view around the origin, 5 units up and down.
  float ortho = 5;
  Vec2 centre;
  if (cam) {
    bg = cam->background;
    // The lower limit keeps the division for ppu_ from running into zero.
    ortho = std::max(0.01f, cam->orthographicSize);
    centre = cam->gameObject().position().xy();
  }
  // The orthographic size is half the view's height: 1080 pixels with size 5 give 108 per unit,
  // and a width of 1920 then shows about 8.9 units to either side.
  ppu_ = h / (2 * ortho);
  const Vec2 half{w / (2 * ppu_), ortho};
  viewMin_ = centre - half;
  viewMax_ = centre + half;
  // The camera's colour inside the view; with a logical size set, the
  // letterbox bars outside it stay black.
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
  SDL_RenderClear(r_);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(r_, byte(bg.r), byte(bg.g), byte(bg.b), 255);
  const SDL_FRect all{0, 0, static_cast<float>(w), static_cast<float>(h)};
  SDL_RenderFillRectF(r_, &all);

  // Sprites and tile layers, sorted by layer, order, then creation.
  struct Item {
    int layer, order;
    uint64_t seq;
    const SpriteDisplay* sprite;
    const TileLayer* tiles;
  };
  auto layerIndex = [&](const std::string& name) {
    const auto& l = options.sortingLayers;
    auto it = std::find(l.begin(), l.end(), name);
    // An unknown layer name counts as "Default". If that is not listed either, the index is the
    // list's length, which puts the item in front of the listed layers.
    if (it == l.end()) it = std::find(l.begin(), l.end(), "Default");
    return static_cast<int>(it - l.begin());
  };
  std::vector<Item> items;
  for (GameObject* o : engine_.objects()) {
    if (o->destroyed() || !o->activeInHierarchy()) continue;
    for (auto& c : o->components()) {
      if (auto* s = dynamic_cast<const SpriteDisplay*>(c.get()))
        items.push_back({layerIndex(s->sortingLayer), s->order, o->sequence(), s, nullptr});
      else if (auto* t = dynamic_cast<const TileLayer*>(c.get()))
        items.push_back({layerIndex(t->sortingLayer), t->order, o->sequence(), nullptr, t});
    }
  }
  // Being stable, the sort leaves several displays on one object, equal in all three values, in
  // the order of their components.
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
  std::string error;
  for (const Item& it : items) {
    const GameObject& o = it.sprite ? it.sprite->gameObject() : it.tiles->gameObject();
    const Vec2 offset = poses ? poses->offsetFor(o) : Vec2{};
    if (it.tiles) {
      drawTiles(*it.tiles, offset);
      continue;
    }
    const SpriteDisplay& s = *it.sprite;
    std::string sheetName = s.sheet;
    const std::string* frame = &s.frame;
    // The animator's frame replaces the sprite's own only if there is one at the moment. The sheet
    // changes with it when the state names a sprite; otherwise the frame is looked up in the
    // display's own sheet.
    if (s.followAnimation)
      if (auto* ac = o.getComponent<AnimationController>())
        if (Animator* a = ac->animator())
          if (const std::string* f = a->currentFrame()) {
            frame = f;
            if (a->currentStateData().sprite) sheetName = a->currentStateData().sprite->sheet;
          }
    const SpriteSheet* sheet = engine_.assets().findSheet(sheetName, error);
    if (!sheet) continue;
    const Pose pose = o.worldPose();
    // Each cause of mirroring undoes another: flipX together with a negative scale draws the
    // picture the normal way round.
    const bool mirrorX = (s.flipX != pose.rotation.turned) != (pose.scale.x < 0);
    const bool mirrorY = s.flipY != (pose.scale.y < 0);
    drawFrame(*sheet, *frame, pose.position.xy() + offset, pose.rotation.degrees, pose.scale, mirrorX, mirrorY,
              s.color);
  }
  for (auto it = tiles_.begin(); it != tiles_.end();) {
    // Caches of layers that drawTiles did not mark in this frame, such as those of destroyed or
    // inactive objects, are freed. The mark is cleared for the next frame.
    if (it->second.used) {
      it->second.used = false;
      ++it;
      continue;
    }
    for (auto& [c, chunk] : it->second.chunks) destroyTexture(chunk.tex.texture);
    it = tiles_.erase(it);
  }
  // Particles come after the sorted items and so lie over every sprite whatever its layer, with
  // the UI on top of them. ageScaled has to be last, when the requests of the whole frame are in.
  drawParticles();
  drawUI(w, h);
  if (options.debugOverlay) drawOverlay();
  ageScaled();
}

void SceneRenderer::drawUI(int w, int h) {
  std::string error;
  std::unordered_map<const GameObject*, UIBox> boxes;
  SDL_Rect clipRect{0, 0, 0, 0};
  bool clipping = false;
  // Boxes are recorded as the loop goes, and clipOf looks up the ancestors there, so this relies
  // on parents coming before their children.
  for (const UIElement& e : layoutUI(engine_, {static_cast<float>(w), static_cast<float>(h)})) {
    const GameObject& o = *e.object;
    boxes[&o] = e.box;
    // Scrolled content draws only inside its viewport.
    UIBox clip;
    if (clipOf(o, boxes, clip)) {
      const int x0 = static_cast<int>(std::floor(clip.x)), y0 = static_cast<int>(std::floor(clip.y));
      // Rounded outwards so that partly covered edge pixels are still drawn: 10.4 to 20.2 becomes
      // 10 to 21, a width of 11.
      const SDL_Rect want{x0, y0, static_cast<int>(std::ceil(clip.x + clip.w)) - x0,
                          static_cast<int>(std::ceil(clip.y + clip.h)) - y0};
      if (want.w <= 0 || want.h <= 0) continue;
      const UIBox& b = e.box;
      // Elements scrolled wholly out of view are skipped before the clip is changed, so clipRect
      // still matches what SDL has set.
      if (b.x > clip.x + clip.w || b.y > clip.y + clip.h || b.x + b.w < clip.x || b.y + b.h < clip.y) continue;
      if (!clipping || !SDL_RectEquals(&want, &clipRect)) SDL_RenderSetClipRect(r_, &want);
      clipRect = want;
      clipping = true;
    } else if (clipping) {
      SDL_RenderSetClipRect(r_, nullptr);
      clipping = false;
    }
    // On-screen controls: drawn at the player's touch opacity, and not at
    // all while hidden.
    const bool touch = isTouchControl(o);
    if (touch && !touchControlsShown()) continue;
    const UIBox& b = e.box;
    const Button* button = o.getComponent<Button>();
    const bool greyed = button && !button->interactable;
    Color dim = greyed ? Color{0.55f, 0.55f, 0.55f, 0.8f} : Color::white();
    // Replaces the greyed look when both apply. The touch opacity is multiplied in afterwards, so
    // it counts in either case.
    if (button && button->pressed()) dim = {0.8f, 0.8f, 0.8f, 1};
    if (touch) dim.a *= clamp01(options.touchOpacity);
    if (const Image* img = o.getComponent<Image>()) {
      const Color c = times(img->color, dim);
      // A partly filled image is cut off on the right rather than squeezed: fill 0.25 on a box 200
      // wide draws 50 pixels from the left quarter of the frame. An image without a picture
      // becomes a plain rectangle in its colour.
      const float fw = b.w * clamp01(img->fill);
      const SpriteSheet* sheet = img->sheet.empty() ? nullptr : engine_.assets().findSheet(img->sheet, error);
      const SpriteFrame* f = sheet ? sheet->frame(img->frame) : nullptr;
      const Tex* tex = f ? sheetTexture(*sheet) : nullptr;
      if (tex) {
        const SDL_Rect src{f->x, f->y, std::max(1, static_cast<int>(std::lround(f->w * clamp01(img->fill)))), f->h};
        const SDL_FRect dst{b.x, b.y, fw, b.h};
        SDL_SetTextureColorMod(tex->texture, byte(c.r), byte(c.g), byte(c.b));
        SDL_SetTextureAlphaMod(tex->texture, byte(c.a));
        copy(tex->texture, src, dst);
      } else {
        fillRect(b.x, b.y, fw, b.h, c);
      }
    }
    if (&o == options.focus) {
      // A bright frame around the button the keys or the controller will press.
      const UIBox f = b.grown(4 * e.scale);
      const float t = std::max(2.0f, 4 * e.scale);
      const Color gold{1, 0.85f, 0.25f, 1};
      fillRect(f.x, f.y, f.w, t, gold);
      fillRect(f.x, f.y + f.h - t, f.w, t, gold);
      // The side bars lie between the top and bottom ones, so the four pieces do not overlap at
      // the corners.
      fillRect(f.x, f.y + t, t, f.h - 2 * t, gold);
      fillRect(f.x + f.w - t, f.y + t, t, f.h - 2 * t, gold);
    }
    if (const Slider* s = o.getComponent<Slider>()) {
      const Color base = s->interactable ? Color{0.2f, 0.2f, 0.25f, 0.9f} : Color{0.3f, 0.3f, 0.3f, 0.6f};
      fillRect(b.x, b.y + b.h * 0.35f, b.w, b.h * 0.3f, base);
      const float t = s->normalized();
      fillRect(b.x, b.y + b.h * 0.35f, b.w * t, b.h * 0.3f, times({0.95f, 0.75f, 0.2f, 1}, dim));
      // The knob is centred on the end of the filled part, so at either end of the range half of
      // it stands out past the track. For a box 40 high it is 24 wide.
      fillRect(b.x + b.w * t - b.h * 0.3f, b.y, b.h * 0.6f, b.h, s->interactable ? Color::white() : dim);
    }
    if (const Scrollbar* s = o.getComponent<Scrollbar>()) {
      fillRect(b.x, b.y, b.w, b.h, {0.15f, 0.15f, 0.2f, 0.8f});
      const float size = std::clamp(s->size, 0.05f, 1.0f);
      // The value moves the handle through the room it leaves free: size 0.2 and value 0.5 give
      // 0.4 to 0.6, and value 1 ends exactly at the edge.
      const float start = clamp01(s->value) * (1 - size);
      if (s->horizontal) fillRect(b.x + b.w * start, b.y, b.w * size, b.h, {0.85f, 0.85f, 0.9f, 1});
      else fillRect(b.x, b.y + b.h * start, b.w, b.h * size, {0.85f, 0.85f, 0.9f, 1});
    }
    const InputField* field = o.getComponent<InputField>();
    if (field) fillRect(b.x, b.y, b.w, b.h, {1, 1, 1, field->interactable ? 0.9f : 0.5f});
    const Text* text = o.getComponent<Text>();
    // A Text component wins over an InputField on the same object.
    const std::string* str = text ? &text->text : field ? &field->text : nullptr;
    if (str && !str->empty()) {
      const int px = std::max(6, static_cast<int>(std::lround((text ? text->fontSize : 28) * e.scale)));
      const std::string fontName = text ? text->font : "DejaVuSans.ttf";
      const Color c = text ? times(text->color, dim) : Color{0.1f, 0.1f, 0.1f, 1};
      const int outline =
          text && text->outline > 0 ? std::max(1, static_cast<int>(std::lround(text->outline * e.scale))) : 0;
      // The outline takes on the label's alpha, so both fade together.
      const Color oc = text ? times(text->outlineColor, {1, 1, 1, c.a}) : Color{};
      // The fast way bakes the outline once per label and colour (one copy a
      // frame instead of one per offset); the plain way copies each layer.
      const Tex* baked = outline > 0 && !options.plainDrawing ? textTexture(fontName, px, *str, outline, c, oc) : nullptr;
      if (const Tex* t = baked ? baked : textTexture(fontName, px, *str)) {
        // A baked label is wider by the outline on both sides. Alignment uses the glyphs alone, so
        // 104 pixels with an outline of 2 count as 100, and the border is added back when drawing.
        const float tw = static_cast<float>(t->w - (baked ? 2 * outline : 0));
        const float th = static_cast<float>(t->h - (baked ? 2 * outline : 0));
        const std::string& align = text ? text->align : "left";
        float x = b.x + (b.w - tw) * 0.5f;
        if (align == "left") x = b.x + (field ? 6 * e.scale : 0);
        else if (align == "right") x = b.x + b.w - tw;
        const SDL_FRect dst{x, b.y + (b.h - th) * 0.5f, tw, th};
        const SDL_Rect src{0, 0, t->w, t->h};
        if (baked) {
          const float o = static_cast<float>(outline);
          SDL_SetTextureColorMod(t->texture, 255, 255, 255);
          SDL_SetTextureAlphaMod(t->texture, 255);
          copy(t->texture, src, SDL_FRect{dst.x - o, dst.y - o, tw + 2 * o, th + 2 * o});
        } else {
          if (outline > 0) {
            // The outline: the same glyphs in the outline colour, shifted by
            // every whole-pixel offset up to its width (whole pixels keep a
            // pixel font crisp), under the fill.
            SDL_SetTextureColorMod(t->texture, byte(oc.r), byte(oc.g), byte(oc.b));
            SDL_SetTextureAlphaMod(t->texture, byte(oc.a));
            // An outline of 2 makes 24 copies: a 5 x 5 grid of offsets without the middle one,
            // which the fill covers.
            for (int dy = -outline; dy <= outline; ++dy)
              for (int dx = -outline; dx <= outline; ++dx)
                if (dx || dy)
                  copy(t->texture, src,
                       SDL_FRect{dst.x + static_cast<float>(dx), dst.y + static_cast<float>(dy), dst.w, dst.h});
          }
          SDL_SetTextureColorMod(t->texture, byte(c.r), byte(c.g), byte(c.b));
          SDL_SetTextureAlphaMod(t->texture, byte(c.a));
          copy(t->texture, src, dst);
        }
      }
    }
  }
  // The last element may have been inside a scroll view; its clip would otherwise cut off the
  // overlay and the next frame.
  if (clipping) SDL_RenderSetClipRect(r_, nullptr);
}

void SceneRenderer::drawOverlay() {
  for (const PhysicsWorld::ShapeOutline& o : engine_.physics().shapeOutlines()) {
    if (o.kind == PhysicsWorld::ShapeOutline::Trigger) SDL_SetRenderDrawColor(r_, 255, 200, 0, 255);  // trigger zones
    else if (o.kind == PhysicsWorld::ShapeOutline::Fixed) SDL_SetRenderDrawColor(r_, 0, 255, 0, 255);
    else SDL_SetRenderDrawColor(r_, 0, 200, 255, 255);
    if (o.circle) {
      for (int i = 0; i < 24; ++i) {
        const float a0 = i * 6.2831853f / 24, a1 = (i + 1) * 6.2831853f / 24;
        drawLine({o.centre.x + o.radius * std::cos(a0), o.centre.y + o.radius * std::sin(a0)},
                 {o.centre.x + o.radius * std::cos(a1), o.centre.y + o.radius * std::sin(a1)});
      }
      continue;
    }
    const size_t n = o.points.size();
    // An open outline of 4 points has 3 lines. A closed one has 4, where the remainder leads the
    // last point back to the first.
    for (size_t i = 0; i + 1 < n || (o.closed && i < n); ++i) drawLine(o.points[i], o.points[(i + 1) % n]);
  }
  // Ray casts and circle queries of the last physics step.
  SDL_SetRenderDrawColor(r_, 255, 60, 60, 255);
  for (const PhysicsWorld::QueryRecord& q : engine_.physics().lastQueries()) {
    if (!q.circle) {
      drawLine(q.a, q.b);
      continue;
    }
    for (int i = 0; i < 16; ++i) {
      const float a0 = i * 6.2831853f / 16, a1 = (i + 1) * 6.2831853f / 16;
      drawLine({q.a.x + q.radius * std::cos(a0), q.a.y + q.radius * std::sin(a0)},
               {q.a.x + q.radius * std::cos(a1), q.a.y + q.radius * std::sin(a1)});
    }
  }
  char line[128];
  // The times come from the options, so the caller has to fill them in; snprintf cuts the line off
  // if it does not fit.
  std::snprintf(line, sizeof line, "frame %.2f ms  update %.2f ms  physics %.2f ms  objects %zu", options.frameMs,
                options.updateMs, options.physicsMs, engine_.objects().size());
  if (const Tex* t = textTexture("DejaVuSans.ttf", 14, line)) {
    fillRect(4, 4, static_cast<float>(t->w + 8), static_cast<float>(t->h + 4), {0, 0, 0, 0.6f});
    const SDL_FRect dst{8, 6, static_cast<float>(t->w), static_cast<float>(t->h)};
    SDL_SetTextureColorMod(t->texture, 255, 255, 255);
    SDL_SetTextureAlphaMod(t->texture, 255);
    SDL_RenderCopyF(r_, t->texture, nullptr, &dst);
  }
}

}  // namespace cs
