// Bad level data is refused with one message naming the file, the object and
// the offending name, and leaves nothing of the scene behind.
#include "engine_probe.h"

namespace cs::test {
namespace {

using nlohmann::json;

class EngineLoadErrors : public ProbeFixture {};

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
}

}  // namespace
}  // namespace cs::test
