/*
 * Writes pictures of the game to PNG files, either by drawing a fresh frame into a surface in
 * memory or by reading back what an existing renderer holds. Both ways end in the same PNG writer,
 * return false with a message in `error` on failure, and free the surfaces they made.
 */
#include "platform/sdl/offscreen.h"

#include <SDL_image.h>

#include <filesystem>

#include "platform/sdl/scene_renderer.h"

namespace cs {
namespace {

bool writePng(SDL_Surface* s, const std::string& path, std::string& error) {
  std::error_code ec;
  const std::filesystem::path p(path);
  // A bare file name has no parent to create. A failure here is not reported by itself: ec is
  // dropped and the save below then fails with its own message.
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  if (IMG_SavePNG(s, path.c_str()) != 0) {
    error = std::string("could not save ") + path + ": " + IMG_GetError();
    return false;
  }
  return true;
}

}  // namespace

bool renderToPng(Engine& engine, const std::string& path, int w, int h, std::string& error) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!surface) {
    error = std::string("no surface: ") + SDL_GetError();
    return false;
  }
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  if (!r) {
    error = std::string("no software renderer: ") + SDL_GetError();
    SDL_FreeSurface(surface);
    return false;
  }
  bool ok;
  {
    // A renderer over a surface has no window to ask for a pixel format, so the surface's format
    // is passed in. The inner block ends the scene renderer before SDL_DestroyRenderer, because
    // its destructor still destroys textures of that renderer.
    SceneRenderer scene(r, engine, surface->format->format);
    scene.draw(w, h);
    // SDL may queue drawing commands; presenting carries them out, so the surface holds the
    // picture before it is saved.
    SDL_RenderPresent(r);
    ok = writePng(surface, path, error);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
  return ok;
}

bool saveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error) {
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer, &w, &h);
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) {
    error = SDL_GetError();
    return false;
  }
  bool ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_RGBA32, s->pixels, s->pitch) == 0;
  if (!ok) error = std::string("could not read the screen: ") + SDL_GetError();
  // Writing is skipped when reading failed, which also keeps the earlier message in `error`.
  ok = ok && writePng(s, path, error);
  SDL_FreeSurface(s);
  return ok;
}

}  // namespace cs
