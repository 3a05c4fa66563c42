#include "platform/sdl/window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <memory>

#include "platform/core/engine.h"
#include "platform/scenes/assets.h"
#include "platform/media/music_source.h"
#include "platform/physics/physics_world.h"
#include "platform/saves/live_options.h"
#include "platform/saves/player_options.h"
#include "platform/core/services.h"
#include "platform/saves/settings_store.h"
#include "platform/sdl/devices.h"
#include "platform/sdl/nav_keys.h"
#include "platform/sdl/offscreen.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_navigation.h"
#include "platform/ui/ui_pointer.h"

namespace cs {
namespace {

std::string screenshotName() {
  char buf[64];
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  std::strftime(buf, sizeof buf, "catstep-%Y%m%d-%H%M%S.png", &tm);
  return buf;
}

int noDisplay() {
  std::fprintf(stderr, "catstep: no display available (SDL: %s)\n", SDL_GetError());
  SDL_Quit();
  return 1;
}

}  // namespace

int runGameWindow(Engine& engine, const WindowOptions& wo) {
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return noDisplay();
  // SDL falls back to its off-screen driver when no display answers; only a
  // driver asked for by name (SDL_VIDEODRIVER=dummy for tests) is accepted.
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  const char* asked = std::getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(asked && *asked)) {
    SDL_SetError("no video device found");
    return noDisplay();
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  const std::filesystem::path optionsFile = wo.optionsFile.empty() ? playerOptionsFile() : wo.optionsFile;
  // The one live copy of the options: the options screens change it, the
  // window applies every change at once.
  auto live = LiveOptions::open(engine.log(), optionsFile);
  tellOnConsole(live->health(), optionsFile);
  engine.services().optionsOwner = live;
  engine.services().options = live.get();
  const PlayerOptions& options = live->get();

  SDL_Window* window = SDL_CreateWindow(wo.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, wo.width,
                                        wo.height, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window) return noDisplay();
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer) {
    SDL_DestroyWindow(window);
    return noDisplay();
  }
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  if (wo.logFrameRate) engine.log().info(std::string("renderer: ") + (info.name ? info.name : "?"));
  // Under the dummy driver (or without vsync) the loop keeps its own pace.
  const bool vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) && std::string(SDL_GetCurrentVideoDriver()) != "dummy";
  SDL_RenderSetLogicalSize(renderer, wo.viewWidth, wo.viewHeight);
  bool fullscreenShown = false;
  auto applyOptions = [&] {
    SDL_RenderSetIntegerScale(renderer, options.integerScaling ? SDL_TRUE : SDL_FALSE);
    if (options.fullscreen != fullscreenShown) {
      SDL_SetWindowFullscreen(window, options.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
      fullscreenShown = options.fullscreen;
    }
  };
  applyOptions();
  SDL_StartTextInput();

  auto audio = std::make_unique<SdlAudioDriver>(engine.assets(), engine.log());
  audio->setVolumes(options.masterVolume, options.musicVolume, options.effectsVolume);
  if (audio->ok()) engine.services().audio = audio.get();
  // The first scene loaded before there was sound: its music starts now.
  startMusicOnNewDriver(engine.services());

  {
    UIPointerRouter router(engine);
    router.setViewSize({static_cast<float>(wo.viewWidth), static_cast<float>(wo.viewHeight)});
    UINavigator navigator(engine);
    navigator.setViewSize(router.viewSize());
    Devices devices(engine, router, options);
    SceneRenderer scene(renderer, engine);
    scene.options.touchOpacity = options.touchOpacity;
    setTouchControlsSize(options.touchSize);
    live->setListener([&](const PlayerOptions&) {
      applyOptions();
      audio->setVolumes(options.masterVolume, options.musicVolume, options.effectsVolume);
      scene.options.touchOpacity = options.touchOpacity;
      setTouchControlsSize(options.touchSize);
    });
    // On-screen controls start shown only on a touch screen; elsewhere the
    // first touch or click brings them.
    setTouchControlsShown(SDL_GetNumTouchDevices() > 0);
    PoseHistory poses;
    const double freq = static_cast<double>(SDL_GetPerformanceFrequency());
    double tickMs = 0;
    engine.onDraw = [&] {
      poses.capture(engine);
      scene.options.updateMs = tickMs;
      scene.options.physicsMs = engine.lastPhysicsSeconds() * 1000;
      // Asked every frame, so leaving a screen forgets its focus.
      GameObject* focus = navigator.focused();
      scene.options.focus = navigator.highlightShown() ? focus : nullptr;
      scene.draw(wo.viewWidth, wo.viewHeight, &poses);
    };

    Uint64 last = SDL_GetPerformanceCounter();
    const Uint64 started = last;
    Uint64 rateSince = last;
    Uint64 nextFrame = last;  // when the next frame is due, without vsync
    int rateFrames = 0;
    double rateWorkMs = 0, rateLongestMs = 0;
    int framesRun = 0;
    bool running = true;
    while (running) {
      SDL_Event e;
      while (SDL_PollEvent(&e)) {
        if (e.type == SDL_QUIT) {
          running = false;
          continue;
        }
        // Another window, a call or the app sent to the background: fingers
        // lift, and the game screens pause where the scene has a pause panel.
        const bool focusLost = (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) ||
                               e.type == SDL_APP_WILLENTERBACKGROUND;
        if (focusLost) {
          router.cancelAll();
          engine.services().reportFocusLost();
        }
        if (e.type == SDL_KEYDOWN && !e.key.repeat) {
          const SDL_Keycode k = e.key.keysym.sym;
          const bool alt = (e.key.keysym.mod & KMOD_ALT) != 0;
          if (k == SDLK_F11 || (alt && k == SDLK_RETURN)) {
            live->change([](PlayerOptions& o) { o.fullscreen = !o.fullscreen; });
            continue;
          }
          if (k == SDLK_F3) {
            scene.options.debugOverlay = !scene.options.debugOverlay;
            engine.physics().recordQueries(scene.options.debugOverlay);
            continue;
          }
          if (k == SDLK_F12) {
            const std::filesystem::path file = playerDataDir() / "screenshots" / screenshotName();
            std::string error;
            if (saveRendererPng(renderer, file.string(), error)) engine.log().info("screenshot saved to " + file.string());
            else engine.log().error(error);
            continue;
          }
        }
        // Frozen screens and menus take the navigation keys first (not
        // while typing into a field).
        if (!router.focused() && navigateWith(navigator, e, options)) continue;
        devices.handle(e, renderer);
      }
      devices.update();

      const Uint64 now = SDL_GetPerformanceCounter();
      const double dt = wo.frameTime > 0 ? wo.frameTime : static_cast<double>(now - last) / freq;
      last = now;
      const Uint64 t0 = SDL_GetPerformanceCounter();
      scene.options.frameMs = dt * 1000;
      engine.tick(dt);
      tickMs = static_cast<double>(SDL_GetPerformanceCounter() - t0) / freq * 1000;
      SDL_RenderPresent(renderer);
      if (wo.logFrameRate) {
        const double workMs = static_cast<double>(SDL_GetPerformanceCounter() - t0) / freq * 1000;
        ++rateFrames;
        rateWorkMs += workMs;
        rateLongestMs = std::max(rateLongestMs, workMs);
        if (static_cast<double>(now - rateSince) / freq >= 1) {
          char line[128];
          std::snprintf(line, sizeof line, "frame rate: %d fps, work %.2f ms a frame (longest %.2f ms)", rateFrames,
                        rateWorkMs / rateFrames, rateLongestMs);
          engine.log().info(line);
          rateSince = now;
          rateFrames = 0;
          rateWorkMs = rateLongestMs = 0;
        }
      }
      if (!vsync) {
        // Frames keep to a timeline of 60 a second: a sleep that overran
        // (a busy machine, whole milliseconds) is taken from the next one
        // instead of slowing every frame; a frame late by more than one
        // period starts the timeline afresh rather than rushing to catch up.
        const Uint64 period = SDL_GetPerformanceFrequency() / 60;
        nextFrame += period;
        const Uint64 after = SDL_GetPerformanceCounter();
        if (after + period < nextFrame || after > nextFrame + period) nextFrame = after;
        else if (after < nextFrame) SDL_Delay(static_cast<Uint32>(static_cast<double>(nextFrame - after) / freq * 1000));
      }
      if (wo.quitAfter > 0 && static_cast<double>(now - started) / freq >= wo.quitAfter) running = false;
      if (wo.quitAfterFrames > 0 && ++framesRun >= wo.quitAfterFrames) running = false;
    }
    engine.onDraw = nullptr;
    live->setListener(nullptr);
    router.cancelAll();
  }
  engine.services().audio = nullptr;
  audio.reset();
  SDL_StopTextInput();
  SDL_DestroyRenderer(renderer);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return 0;
}

}  // namespace cs
