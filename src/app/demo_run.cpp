/*
 * Plays the "Demo" scene headless for four simulated seconds with a fixed script of inputs and
 * prints what the hero does. The two helpers build the timed events, runSim feeds them to the game
 * and calls the afterFrame hook during the run, and the log and object count are read from the
 * dump it returns.
 */
#include "app/demo_run.h"

#include <cstdio>
#include <iostream>

#include "game/game_types.h"
#include "platform/core/engine.h"
#include "platform/headless/runner.h"
#include "platform/core/reflect.h"

namespace cs {

namespace {

using Kind = ReplayEvent::Kind;

ReplayEvent axisAt(double t, float value) {
  ReplayEvent e;
  e.t = t;
  e.kind = Kind::Axis;
  e.name = "Horizontal";
  e.value = value;
  return e;
}

ReplayEvent buttonAt(double t, const char* button, bool down) {
  ReplayEvent e;
  e.t = t;
  e.kind = Kind::Button;
  e.name = button;
  e.down = down;
  return e;
}

}  // namespace

int demoRun() {
  TypeRegistry types;
  registerGameTypes(types);
  SimOptions options;
  options.assetsRoot = CATSTEP_ASSETS;
  options.scene = "Demo";
  options.seconds = 4;
  // A short walk: right, a jump, a stop, then back left.
  options.events = {axisAt(0.2, 1), buttonAt(1.0, "Jump", true), buttonAt(1.1, "Jump", false), axisAt(2.0, 0), axisAt(2.5, -1), axisAt(3.5, 0)};
  // The helpers leave index alone, so each event gets its place in the list here, 0 to 5.
  for (size_t i = 0; i < options.events.size(); ++i) options.events[i].index = i;

  std::printf("catstep: no window yet; playing the demo scene headless for %.0f seconds\n", options.seconds);
  std::printf("hero (tag \"Player\") every half second:\n");
  options.afterFrame = [](Engine& engine) {
    // At 60 frames a second, 30 frames make the half second named in the heading.
    if (engine.time().frameCount() % 30 != 0) return;
    // Looked up again for each report, so a hero that has gone is told as "no hero" and no old
    // pointer is read.
    GameObject* hero = engine.findWithTag("Player");
    if (!hero) {
      std::printf("  t=%4.1fs  no hero\n", engine.time().realTime());
      return;
    }
    const Vec3 p = hero->position();
    std::printf("  t=%4.1fs  %-8s x=%7.2f y=%7.2f%s\n", engine.time().realTime(), hero->name().c_str(), p.x, p.y,
                hero->rotation().turned ? "  (facing left)" : "");
  };

  SimResult result = runSim(types, options);
  if (!result.ok) {
    std::cerr << "catstep: " << result.error << "\n";
    return 1;
  }
  std::printf("log:\n");
  // Read only after result.ok is known. Unlike simCommand, this run leaves keepDump alone, since
  // these lines need the dump.
  const auto& log = result.dump["log"];
  if (log.empty()) std::printf("  (empty)\n");
  for (const auto& line : log)
    std::printf("  [%s] %s\n", line["level"].get<std::string>().c_str(), line["text"].get<std::string>().c_str());
  std::printf("%zu objects at the end; try `catstep sim --help` for the headless runner\n", result.dump["objects"].size());
  return 0;
}

}  // namespace cs
