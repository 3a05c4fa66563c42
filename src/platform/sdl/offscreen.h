// Pictures of the running game without a window: the same drawing code on
// SDL's software renderer over a surface (works under the dummy video
// driver), saved as PNG.
#pragma once

#include <SDL.h>

#include <string>

namespace cs {

class Engine;

// Draws the engine's current frame at w x h pixels into a PNG file.
bool renderToPng(Engine& engine, const std::string& path, int w, int h, std::string& error);
// Saves what a renderer shows now (its output size) to a PNG file.
bool saveRendererPng(SDL_Renderer* renderer, const std::string& path, std::string& error);

}  // namespace cs
