// A test fixture that runs the real engine on the game's real assets,
// headless: load a scene (a file, a scene-list name or inline JSON), tick
// frames of game time, find objects. Every test gets a fresh engine, a
// memory-only settings store and shared counters back at zero.
//
//   class MyTest : public cs::test::EngineFixture {};
//   TEST_F(MyTest, X) {
//     ASSERT_TRUE(loadSceneJson({{"objects", {...}}}));
//     tick(0.5);
//     GameObject& hero = mustFind("Hero");
//   }
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "game/game_types.h"
#include "platform/headless/headless_services.h"
#include "platform/scenes/assets.h"
#include "platform/core/data_json.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/scenes/loader.h"
#include "platform/base/log.h"
#include "platform/core/reflect.h"
#include "platform/scenes/scene_manager.h"
#include "platform/saves/settings_store.h"
#include "platform/scenes/standard_systems.h"

namespace cs::test {

class EngineFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  EngineFixture() : store(log) {
    registerGameTypes(types);
    types.resetCounters();
    assets = std::make_unique<Assets>(CATSTEP_ASSETS, log);
    engine = std::make_unique<Engine>(types, *assets, store, log, config());
    installStandardSystems(*engine);
    installHeadlessServices(*engine);
    std::string error;
    if (!engine->scenes().loadList(error)) ADD_FAILURE() << "scene list: " << error;
  }

  // Override to change the physics rate, seed ... before the engine exists.
  virtual EngineConfig config() const { return {}; }

  // A scene file: an absolute path, or relative to the assets folder.
  bool loadSceneFile(const std::string& file) {
    std::string error;
    const std::filesystem::path p(file);
    const std::string path = p.is_absolute() ? file : (assets->root() / p).string();
    const bool ok = engine->scenes().loadNow({-1, p.stem().string(), path}, error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
  }
  // A scene from the scene list, by name (its index becomes current).
  bool loadSceneNamed(const std::string& name) {
    const SceneEntry* entry = engine->scenes().byName(name);
    if (!entry) {
      ADD_FAILURE() << "no scene \"" << name << "\" in scenes.json";
      return false;
    }
    std::string error;
    const bool ok = engine->scenes().loadNow(*entry, error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
  }
  // A scene written in the test. References are paths from its top objects.
  bool loadSceneJson(const nlohmann::json& scene, const std::string& name = "test-scene") {
    engine->clearScene();
    std::string error;
    const bool ok = loadScene(*engine, scene, name, error);
    if (!ok) ADD_FAILURE() << error;
    return ok;
  }

  // Clones the template assets/templates/NAME.json (or one added with
  // assets->addTemplate) at a world position.
  GameObject* spawn(const std::string& templateName, Vec3 position, Rotation rotation = {}) {
    std::string error;
    auto t = assets->findTemplate(templateName, error);
    if (!t) {
      ADD_FAILURE() << error;
      return nullptr;
    }
    return engine->instantiate(**t, position, rotation);
  }

  // Runs whole frames covering `seconds` of game time (at least one frame).
  void tick(double seconds, double frame = kFrame) {
    const int frames = std::max(1, static_cast<int>(std::lround(seconds / frame)));
    for (int i = 0; i < frames; ++i) engine->tick(frame);
  }
  void frames(int n, double frame = kFrame) {
    for (int i = 0; i < n; ++i) engine->tick(frame);
  }
  // Ticks frame by frame until `done()` holds or `limit` seconds passed;
  // returns whether it held.
  template <class Pred>
  bool tickUntil(Pred done, double limit, double frame = kFrame) {
    for (double t = 0; t < limit; t += frame) {
      if (done()) return true;
      engine->tick(frame);
    }
    return done();
  }

  GameObject* find(const std::string& name) const { return engine->find(name); }
  // Like find, but a missing object fails the test at once.
  GameObject& mustFind(const std::string& name) const {
    GameObject* o = engine->find(name);
    if (!o) throw std::runtime_error("no object \"" + name + "\"");
    return *o;
  }
  template <class T>
  T& component(const std::string& objectName) const {
    T* c = mustFind(objectName).getComponent<T>();
    if (!c) throw std::runtime_error("object \"" + objectName + "\" has no such component");
    return *c;
  }

  // True when a line with exactly this text was logged at this level.
  bool logged(const std::string& text, LogLevel level = LogLevel::Info) const {
    for (const LogLine& l : log.lines())
      if (l.level == level && l.text == text) return true;
    return false;
  }
  // Number of lines logged at error level (load problems, bad calls ...).
  int errorCount() const {
    int n = 0;
    for (const LogLine& l : log.lines()) n += l.level == LogLevel::Error;
    return n;
  }

  Log log;
  SettingsStore store;
  TypeRegistry types;
  std::unique_ptr<Assets> assets;
  std::unique_ptr<Engine> engine;
};

}  // namespace cs::test

// The same fixture under the name some tests use.
namespace cs::testing {
using cs::test::EngineFixture;
}  // namespace cs::testing
