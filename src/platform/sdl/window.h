// The game in a window: a resizable window showing a fixed 16:9 view
// letterboxed into it (optionally at whole-number scales only), F11 or
// Alt+Enter for fullscreen on the window's monitor, F3 for the debug
// overlay, F12 for a screenshot in the player's data folder. The engine
// ticks with the real frame time (its accumulator runs the fixed physics
// steps) and drawing places bodies between their last two physics states.
#pragma once

#include <filesystem>
#include <string>

namespace cs {

class Engine;

struct WindowOptions {
  std::string title = "Catstep";
  int width = 1280, height = 720;           // first window size
  int viewWidth = 1280, viewHeight = 720;   // the logical view
  std::filesystem::path optionsFile;        // empty: playerOptionsFile()
  double quitAfter = 0;                     // seconds of real time; 0: until closed
  // Logs once a second the frames shown in it and the mean and longest
  // frame's work (engine tick, drawing and presenting), and the renderer.
  bool logFrameRate = false;
  // For tests: close after this many frames (0: no limit), and tick each
  // frame by `frameTime` seconds instead of the measured time (0: measured),
  // so a run does not depend on how busy the machine is.
  int quitAfterFrames = 0;
  double frameTime = 0;
};

// Runs until the window closes. Returns 0, or 1 (after printing "catstep: no
// display available (SDL: ...)") when there is no display.
int runGameWindow(Engine& engine, const WindowOptions& options);

}  // namespace cs
