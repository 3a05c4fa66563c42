// Bad level data is refused with one message naming the file, the object and
// the offending name, and leaves nothing of the scene behind.
#include <filesystem>
#include <fstream>

#include "engine_probe.h"
#include "platform/headless/dump.h"
#include "support/temp_dir.h"

namespace cs::test {
namespace {

using nlohmann::json;

class EngineLoadErrors : public ProbeFixture {
 protected:
  EngineLoadErrors() {
    // A controller whose event misspells the probe's operation "Ping".
    std::string error;
    const json misspelt = {{"parameters", json::object()},
                           {"states", {{{"name", "wave"}, {"length", 0.5}, {"loop", true},
                                        {"events", {{{"time", 0.1}, {"call", "Probe.Pnig"}}}}}}}};
    if (!assets->addAnimator("test_misspelt", view(misspelt), error)) ADD_FAILURE() << error;
  }
};

struct BadData {
  const char* what;
  json object;           // the one object of the scene
  json buttons;          // null: none
  const char* objectName;
  const char* name;      // the name the message must mention
};

// A silent default for a typo in data is a bug that shows up hours later in
// play; every case here must fail the load loudly and precisely.
TEST_F(EngineLoadErrors, EachNamesFileObjectAndName) {
  const json probe = {{"type", "Probe"}};
  auto with = [&](json extra) {
    json c = probe;
    c.update(extra);
    return json{{"name", "Thing"}, {"components", {c}}};
  };
  const BadData cases[] = {
      {"unknown component type", {{"name", "Thing"}, {"components", {{{"type", "Wobbler"}}}}}, nullptr, "Thing", "Wobbler"},
      {"unknown field", with({{"wobble", 1}}), nullptr, "Thing", "wobble"},
      {"run-time state set from data", with({{"pings", 3}}), nullptr, "Thing", "pings"},
      {"bad value type", with({{"speed", "fast"}}), nullptr, "Thing", "speed"},
      {"unknown reference path", with({{"other", "Ghost"}}), nullptr, "Thing", "Ghost"},
      {"unknown template field", with({{"spawn", "no_such_template"}}), nullptr, "Thing", "no_such_template"},
      {"unknown template instance", {{"template", "no_such_template"}, {"name", "Thing"}}, nullptr, "Thing", "no_such_template"},
      {"unknown layer", {{"name", "Thing"}, {"layer", "Lava"}}, nullptr, "Thing", "Lava"},
      {"unknown operation in an event list", with({{"onHit", {{{"target", "Thing"}, {"call", "Probe.Explode"}}}}}), nullptr,
       "Thing", "Explode"},
      {"unknown operation in a button binding", with(json::object()),
       {{{"button", "Jump"}, {"target", "Thing"}, {"call", "Probe.Explode"}}}, "Thing", "Explode"},
      {"missing animation controller",
       {{"name", "Thing"}, {"components", {{{"type", "AnimationController"}, {"controller", "no_such_controller"}}}}},
       nullptr, "Thing", "no_such_controller"},
      {"misspelt operation in an animation event",
       {{"name", "Thing"}, {"components", {{{"type", "AnimationController"}, {"controller", "test_misspelt"}}, probe}}},
       nullptr, "Thing", "Pnig"},
      // Numbers Box2D asserts on never reach it.
      {"zero-width box collider on a body",
       {{"name", "Thing"}, {"components", {{{"type", "RigidBody"}}, {{"type", "BoxCollider"}, {"size", {0, 1}}}}}},
       nullptr, "Thing", "size"},
      {"position beyond any level", {{"name", "Thing"}, {"position", {1e39, 0}}}, nullptr, "Thing", "position"},
      {"invalid UTF-8 quoted from the file", {{"name", "Th\xff\xfeing"}, {"components", {{{"type", "Wob\xffler"}}}}},
       nullptr, "Th", "Wob"},
      // Every path named in data stays inside the assets folder.
      {"template outside the folder", {{"template", "../scenes/main_menu"}, {"name", "Thing"}}, nullptr, "Thing",
       "\"..\""},
      {"animation controller outside the folder",
       {{"name", "Thing"}, {"components", {{{"type", "AnimationController"}, {"controller", "../templates/coin"}}}}},
       nullptr, "Thing", "\"..\""},
      {"label font outside the folder",
       {{"name", "Thing"}, {"components", {{{"type", "Text"}, {"font", "../../../../etc/passwd"}}}}}, nullptr, "Thing",
       "font"},
      {"sound clip at an absolute path",
       {{"name", "Thing"}, {"components", {{{"type", "SoundSource"}, {"clip", "/etc/passwd"}}}}}, nullptr, "Thing",
       "absolute"},
      {"music clip outside the folder",
       {{"name", "Thing"}, {"components", {{{"type", "MusicSource"}, {"clip", "../../x.ogg"}}}}}, nullptr, "Thing",
       "clip"},
      // The behaviours' own data: a missing target, template or muzzle.
      {"platform tracer without its target", {{"name", "Thing"}, {"components", {{{"type", "PlatformTracer"}}}}},
       nullptr, "Thing", "Target"},
      {"flyer without its path agent", {{"name", "Thing"}, {"components", {{{"type", "faceRightFlyingEnemy"}}}}},
       nullptr, "Thing", "pathAgent"},
      {"shooter without its muzzle",
       {{"name", "Thing"}, {"components", {{{"type", "EnemyShootingScript2"}, {"Projectile", "fireball"}}}}}, nullptr,
       "Thing", "ShotPos"},
      {"wave of an enemy template that does not exist",
       {{"name", "Thing"},
        {"components", {{{"type", "WaveSpawner"}, {"waves", {{{"name", "w1"}, {"enemy", "no_such_enemy"}, {"count", 1}}}}}}}},
       nullptr, "Thing", "no_such_enemy"},
  };
  for (const BadData& c : cases) {
    engine->clearScene();
    json scene = {{"objects", {c.object}}};
    if (!c.buttons.is_null()) scene["buttons"] = c.buttons;
    std::string error;
    EXPECT_FALSE(loadScene(*engine, scene, "levels/bad.json", error)) << c.what;
    EXPECT_NE(error.find("levels/bad.json"), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.objectName), std::string::npos) << c.what << ": " << error;
    EXPECT_NE(error.find(c.name), std::string::npos) << c.what << ": " << error;
    frames(1);
    EXPECT_TRUE(engine->objects().empty()) << c.what << ": the half-built scene was left behind";
    EXPECT_EQ(Probe::count("create:Thing"), 0) << c.what << ": a refused object was created";
  }
  // Whatever the messages quote, the log still serialises (the dump of a run).
  EXPECT_NO_THROW(dumpEngine(*engine).dump());
}

// A scene change to a scene that fails to load used to leave an empty
// world: the old scene must go on, and the log must say why.
TEST_F(EngineLoadErrors, FailedSceneChangeLeavesTheOldSceneRunning) {
  const TempDir dir;
  const std::filesystem::path bad = dir / "catstep_bad_scene.json";
  {
    std::ofstream out(bad);
    out << R"({"objects": [{"name": "Thing", "components": [{"type": "AnimationController", "controller": "nope"}]}]})";
  }
  ASSERT_TRUE(loadSceneJson({{"objects", {{{"name", "Old"}, {"components", {{{"type", "Probe"}, {"quietFrames", true}}}}}}}}));
  frames(1);
  engine->scenes().loadFile(bad.string());
  frames(2);
  EXPECT_NE(find("Old"), nullptr) << "the old scene went away";
  EXPECT_EQ(find("Thing"), nullptr);
  bool said = false;
  for (const LogLine& l : log.lines())
    said |= l.level == LogLevel::Error && l.text.find("catstep_bad_scene.json") != std::string::npos &&
            l.text.find("nope") != std::string::npos;
  EXPECT_TRUE(said) << "no error line names the file and the controller";
}

}  // namespace
}  // namespace cs::test
