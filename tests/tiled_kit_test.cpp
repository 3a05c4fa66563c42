// The Tiled kit (assets/tiled/): what `catstep tiled-kit` writes from the
// game's templates is what the repo ships, and templates that need links to
// other objects (points, targets, a path grid) place from Tiled with those
// links set as properties.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

#include "support/engine_fixture.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;
using cs::test::EngineFixture;

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Every kit file by its path under the kit folder.
std::map<std::string, std::string> kitFiles(const fs::path& dir) {
  std::map<std::string, std::string> files{{"objecttypes.json", readFile(dir / "objecttypes.json")}};
  for (const auto& e : fs::directory_iterator(dir / "templates"))
    files["templates/" + e.path().filename().string()] = readFile(e.path());
  return files;
}

// Pins a kit that drifted from the templates (a template changed, the kit
// not refreshed), and any template the kit cannot describe: the command
// fails on those.
TEST(TiledKitTest, CommittedKitIsWhatTheCommandWrites) {
  const cs::test::TempDir out("catstep-tiled-kit");
  const std::string cmd = std::string("\"") + CATSTEP_BIN + "\" tiled-kit --out \"" + out.path().string() + "\" > /dev/null";
  ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
  const auto written = kitFiles(out.path());
  const auto committed = kitFiles(fs::path(CATSTEP_ASSETS) / "tiled");
  for (const auto& [name, text] : written) {
    auto it = committed.find(name);
    if (it == committed.end()) ADD_FAILURE() << name << " is not committed: run catstep tiled-kit";
    else EXPECT_TRUE(it->second == text) << name << " differs from what catstep tiled-kit writes";
  }
  for (const auto& entry : committed)
    EXPECT_TRUE(written.count(entry.first)) << entry.first << " is committed but no template makes it";
}

class TiledKitPlacingTest : public EngineFixture {};

// Pins the templates that would not build without a level around them:
// placed from the kit's .tx files with their links as Tiled properties,
// each one loads and does its job (the portal needs the hero of the level).
TEST_F(TiledKitPlacingTest, LinkedTemplatesPlaceFromTiled) {
  const std::string kit = (fs::path(CATSTEP_ASSETS) / "tiled" / "templates").string() + "/";
  auto object = [&](int id, const std::string& tx, const std::string& name, int x, int y,
                    const std::string& props = "") {
    return "  <object id=\"" + std::to_string(id) + "\" template=\"" + kit + tx + ".tx\" name=\"" + name +
           "\" x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\">\n   <properties>\n" + props +
           "   </properties>\n  </object>\n";
  };
  auto ref = [](const std::string& name, int id) {
    return "    <property name=\"" + name + "\" type=\"object\" value=\"" + std::to_string(id) + "\"/>\n";
  };
  const std::string points = "    <property name=\"MovingPlatform.Points\" value='json:[\"A\", \"B\"]'/>\n";
  const std::string map = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
                          "<map version=\"1.8\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"40\" "
                          "height=\"12\" tilewidth=\"32\" tileheight=\"32\" infinite=\"0\" nextlayerid=\"2\" "
                          "nextobjectid=\"12\">\n <objectgroup id=\"1\" name=\"Objects\">\n" +
                          object(1, "navigation", "Navigation", 0, 384) + object(2, "path_point", "A", 128, 256) +
                          object(3, "path_point", "B", 640, 256) + object(4, "moving_platform", "Mover", 128, 256, points) +
                          object(5, "path_guide", "Guide", 128, 160, points) +
                          object(6, "tracer_platform", "Tracer", 128, 96, ref("PlatformTracer.Target", 5)) +
                          object(7, "teleport_exit", "Exit", 1024, 256) +
                          object(8, "teleport", "Portal", 896, 256, ref("TeleportScript.Cell1", 7)) +
                          object(9, "flyer_chaser", "Chaser", 320, 64, ref("PathAgent.grid", 1)) +
                          object(10, "flying_bomb", "Bomb", 480, 64, ref("PathAgent.grid", 1)) +
                          object(11, "hero", "Hero", 32, 64) + " </objectgroup>\n</map>\n";
  const cs::test::TempDir dir("catstep-kit-links");
  std::ofstream(dir / "links.tmx") << map;
  ASSERT_TRUE(loadSceneFile(dir.file("links.tmx")));
  const float moverX = mustFind("Mover").position().x, tracerX = mustFind("Tracer").position().x;
  tick(1.0);
  EXPECT_GT(mustFind("Mover").position().x, moverX + 1);  // on its way from A to B
  EXPECT_GT(mustFind("Tracer").position().x, tracerX + 1);  // after its guide
  for (const char* name : {"Portal", "Chaser", "Bomb"}) EXPECT_NE(find(name), nullptr) << name;
}

}  // namespace
