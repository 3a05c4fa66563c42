#include "platform/headless/headless_services.h"
#include "platform/headless/runner.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <iomanip>
#include <unistd.h>

#include "platform/scenes/assets.h"
#include "platform/core/data_json.h"
#include "platform/core/engine.h"
#include "platform/headless/dump.h"
#include "platform/base/log.h"
#include "platform/core/services.h"
#include "platform/saves/live_options.h"
#include "platform/saves/settings_store.h"
#include "platform/ui/touch_controls.h"
#include "platform/ui/ui_pointer.h"
#include "platform/scenes/standard_systems.h"

namespace cs {

namespace {

namespace fs = std::filesystem;

// A fresh folder under the system's temporary folder, removed on exit, so a
// run never touches the player's real save.
class TempDir {
 public:
  TempDir() {
    std::string pattern = (fs::temp_directory_path() / "catstep-sim-XXXXXX").string();
    if (char* made = mkdtemp(pattern.data())) path_ = made;
  }
  ~TempDir() {
    std::error_code ec;
    if (!path_.empty()) fs::remove_all(path_, ec);
  }
  const fs::path& path() const { return path_; }

 private:
  fs::path path_;
};

GameObject* findByPath(Engine& engine, const std::string& path) {
  for (GameObject* o : engine.objects())
    if (!o->destroyed() && o->path() == path) return o;
  return nullptr;
}

// Applies one event; returns an error message, or "" on success.
std::string apply(Engine& engine, const SimOptions& options, const ReplayEvent& e, std::vector<std::string>& keysDown,
                  UIPointerRouter& pointers) {
  Input& input = engine.input();
  switch (e.kind) {
    case ReplayEvent::Kind::Axis: input.setAxis(e.name, e.value); break;
    case ReplayEvent::Kind::Button:
      e.down ? input.pressButton(e.name) : input.releaseButton(e.name);
      break;
    case ReplayEvent::Kind::Key:
      input.setKey(e.name, true);
      keysDown.push_back(e.name);
      break;
    case ReplayEvent::Kind::Call: {
      GameObject* target = findByPath(engine, e.name);
      if (!target) return describeEvent(e) + ": no object \"" + e.name + "\"";
      BoundCall call;
      if (std::string err = bindCall(*target, e.op, ownData(e.arg), call); !err.empty()) return describeEvent(e) + ": " + err;
      call.invoke();
      break;
    }
    case ReplayEvent::Kind::Pointer: {
      // What the window does with a mouse button or a finger.
      const Vec2 at{e.x, e.y};
      if (e.name == "down") {
        setTouchControlsShown(true);
        pointers.pointerDown(e.pointer, at);
      } else if (e.name == "up") {
        pointers.pointerUp(e.pointer, at);
      } else {
        pointers.pointerMove(e.pointer, at);
      }
      break;
    }
    case ReplayEvent::Kind::Ads:
      if (options.adsHook) options.adsHook(engine, e.name);
      else engine.log().warning("ads \"" + e.name + "\": no advertising service listens");
      break;
  }
  return "";
}

// The store keys whose values differ from `before` (a removed key as null).
nlohmann::json changedKeys(const nlohmann::json& before, const nlohmann::json& now) {
  nlohmann::json changed = nlohmann::json::object();
  for (auto it = now.begin(); it != now.end(); ++it)
    if (auto was = before.find(it.key()); was == before.end() || *was != it.value()) changed[it.key()] = it.value();
  for (auto it = before.begin(); it != before.end(); ++it)
    if (!now.contains(it.key())) changed[it.key()] = nullptr;
  return changed;
}

// One frame of the trace: the clocks, the shared counters, the store keys
// that changed in the frame and the watched objects. `store` holds the store
// as the previous line saw it.
nlohmann::json traceLine(Engine& engine, long long frame, nlohmann::json& store, const std::vector<std::string>& watch) {
  const Clock& clock = engine.time();
  nlohmann::json counters = nlohmann::json::object();
  for (const auto& type : engine.types().all())
    for (const CounterInfo& c : type->counters) c.get(slot(counters[c.name]));
  nlohmann::json now;
  engine.store().write(slot(now));
  nlohmann::json changed = changedKeys(store, now);
  store = std::move(now);
  return {{"frame", frame},
          {"time", clock.realTime()},
          {"game", clock.time()},
          {"timeScale", clock.timeScale()},
          {"counters", std::move(counters)},
          {"store", std::move(changed)},
          {"objects", dumpObjects(engine, watch)}};
}

SimResult failed(std::string error) {
  SimResult r;
  r.error = std::move(error);
  return r;
}

}  // namespace

std::optional<SceneEntry> resolveScene(const SceneManager& scenes, const fs::path& assetsRoot, const std::string& scene,
                                       std::string& error) {
  std::error_code ec;
  if (fs::is_regular_file(scene, ec)) {
    const fs::path file = fs::absolute(scene);
    // A listed scene given by its file keeps its name and index.
    for (const SceneEntry& e : scenes.list())
      if (fs::equivalent(file, assetsRoot / e.file, ec)) return SceneEntry{e.index, e.name, file.string(), e.level};
    return SceneEntry{-1, file.stem().string(), file.string()};
  }
  if (const SceneEntry* e = scenes.byName(scene)) return *e;
  error = "unknown scene \"" + scene + "\": no such file and no such name in the scene list (see catstep sim --list)";
  return std::nullopt;
}

SimResult runSim(const TypeRegistry& types, const SimOptions& options) {
  if (!(options.seconds >= 0) || !std::isfinite(options.seconds)) return failed("--seconds must be zero or more");

  std::optional<TempDir> temp;
  fs::path saveDir = options.saveDir;
  if (saveDir.empty()) {
    temp.emplace();
    if (temp->path().empty()) return failed("cannot make a temporary folder for the settings store");
    saveDir = temp->path();
  } else {
    std::error_code ec;
    fs::create_directories(saveDir, ec);
    if (!fs::is_directory(saveDir, ec)) return failed("--save-dir " + options.saveDir + ": not a folder");
  }

  Log log;
  log.setEcho(options.echoLog);
  log.setEchoInfo(options.echoLog);
  // Without --save-dir the store lives in memory: its folder goes at the end
  // anyway, and each change written there is two synced files, a large part
  // of a short replay's time. The options file still goes in the folder.
  SettingsStore store = options.saveDir.empty() ? SettingsStore(log) : SettingsStore(saveDir / "settings.json", log);
  Assets assets(options.assetsRoot, log);
  EngineConfig config;
  config.seed = options.seed;
  Engine engine(types, assets, store, log, config);
  installStandardSystems(engine);
  installHeadlessServices(engine);
  // Options screens save beside the store, never in the player's folder.
  const fs::path optionsFile = saveDir / "options.json";
  engine.services().optionsOwner = LiveOptions::open(log, optionsFile);
  tellOnConsole(store.health(), store.file());
  tellOnConsole(engine.services().optionsOwner->health(), optionsFile);
  engine.services().options = engine.services().optionsOwner.get();

  std::string error, listError;
  if (!engine.scenes().loadList(listError)) {
    // A scene file can still run without the list; scene changes by name then fail.
    engine.log().warning(listError);
  }
  // The first trace line also shows what loading the scene wrote.
  nlohmann::json traceStore;
  engine.store().write(slot(traceStore));
  std::optional<SceneEntry> entry = resolveScene(engine.scenes(), options.assetsRoot, options.scene, error);
  // A scene asked for by name is unknown because the list is broken: say so.
  if (!entry) return failed(listError.empty() ? error : listError);
  if (!engine.scenes().loadNow(*entry, error)) return failed(error);

  std::ofstream trace;
  if (!options.traceFile.empty()) {
    trace.open(options.traceFile);
    if (!trace) return failed("--trace " + options.traceFile + ": cannot be written");
  }

  // Pointers go through the same UI routing as the window's mouse and fingers.
  UIPointerRouter pointers(engine);
  pointers.setViewSize({kReplayViewWidth, kReplayViewHeight});

  const long long frames = std::llround(options.seconds / kSimFrameSeconds);
  size_t next = 0;
  std::vector<std::string> keysDown;
  for (long long frame = 1; frame <= frames; ++frame) {
    // A key event is a press for one frame: released before the next.
    for (const std::string& k : keysDown) engine.input().setKey(k, false);
    keysDown.clear();
    // The real time this frame will show; exact multiples, no drift.
    const double now = static_cast<double>(frame) * kSimFrameSeconds;
    while (next < options.events.size() && options.events[next].t <= now + 1e-9) {
      if (std::string err = apply(engine, options, options.events[next], keysDown, pointers); !err.empty())
        return failed(err);
      ++next;
    }
    engine.tick(kSimFrameSeconds);
    // is_open, not the stream's state: a stream never opened reads as good
    // until its first write fails, so that first frame would build a whole
    // trace line (every object dumped) for nothing.
    if (trace.is_open()) trace << traceLine(engine, frame, traceStore, options.watch).dump() << '\n';
    if (options.afterFrame) options.afterFrame(engine);
  }

  SimResult result;
  if (options.keepDump || !options.dumpFile.empty()) result.dump = dumpEngine(engine);
  if (!options.dumpFile.empty()) {
    std::ofstream out(options.dumpFile);
    out << std::setw(2) << result.dump << '\n';  // streamed: no second copy as one string
    if (!out) return failed("--dump " + options.dumpFile + ": cannot be written");
    if (!options.keepDump) result.dump = nullptr;
  }
  if (trace.is_open()) {
    trace.flush();
    if (!trace) return failed("--trace " + options.traceFile + ": cannot be written");
  }
  result.ok = true;
  return result;
}

bool listScenes(const TypeRegistry& types, const fs::path& assetsRoot, std::vector<std::string>& lines, std::string& error) {
  Log log;
  SettingsStore store(log);
  Assets assets(assetsRoot, log);
  Engine engine(types, assets, store, log);
  installStandardSystems(engine);
  if (!engine.scenes().loadList(error)) return false;
  lines.clear();
  for (const SceneEntry& e : engine.scenes().list()) lines.push_back(std::to_string(e.index) + " " + e.name);
  return true;
}

}  // namespace cs
