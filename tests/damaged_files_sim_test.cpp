// The game run as a player or a modder runs it, through the real `catstep
// sim` binary: on a copied assets folder with damaged data, and on a save
// folder with damaged files. Each must end in one clear line naming the
// right file, never a crash or a silently wrong game.
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "support/sim_binary.h"

namespace cs::test {
namespace {
namespace fs = std::filesystem;

struct SimRun {
  int exitCode = -1;
  std::string err;  // what the player sees on the console
};

// Runs `catstep sim ARGS`, catching its console output.
SimRun sim(const std::string& args) {
  const fs::path errFile = fs::temp_directory_path() / ("catstep-damaged-" + std::to_string(::getpid()) + ".err");
  const std::string cmd = std::string("\"") + CATSTEP_BIN + "\" sim " + args + " 2>\"" + errFile.string() + "\"";
  SimRun r;
  r.exitCode = std::system(cmd.c_str());
  std::ifstream in(errFile);
  r.err.assign(std::istreambuf_iterator<char>(in), {});
  fs::remove(errFile);
  return r;
}

class DamagedFiles : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "catstep_damaged_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // A fresh copy of the game's assets folder.
  fs::path copyAssets() {
    const fs::path copy = dir_ / "assets";
    fs::remove_all(copy);
    fs::copy(CATSTEP_ASSETS, copy, fs::copy_options::recursive);
    return copy;
  }
  static void write(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  static nlohmann::json readJson(const fs::path& p) { return nlohmann::json::parse(std::ifstream(p)); }
  fs::path dir_;
};

// The copy plays like the original: --assets really switches the folder.
TEST_F(DamagedFiles, CopiedAssetsFolderPlays) {
  const fs::path assets = copyAssets();
  const fs::path dump = dir_ / "dump.json";
  const SimRun r = sim("Level1 --seconds 1 --assets \"" + assets.string() + "\" --dump \"" + dump.string() + "\"");
  EXPECT_EQ(r.exitCode, 0) << r.err;
  EXPECT_TRUE(fs::exists(dump));
  EXPECT_NE(sim("Level1 --seconds 1 --assets \"" + (dir_ / "none").string() + "\"").err.find("no such folder"),
            std::string::npos);
}

// Damage to one file of the copied folder, and the file and name the one
// line on the console must give.
struct AssetDamage {
  const char* what;
  std::function<void(const fs::path& assets)> apply;
  const char* file;  // the file the message must name
  const char* name;  // and what in it
};

TEST_F(DamagedFiles, DamagedAssetsFolderIsRefusedNamingTheFile) {
  const fs::path outside = dir_ / "outside.json";
  write(outside, R"({"objects": []})");
  const AssetDamage cases[] = {
      {"scene list cut short", [](const fs::path& a) { write(a / "scenes.json", R"([{"name": "MainMenu", )"); },
       "scenes.json", "scenes.json"},
      {"scene list entry outside the folder",
       [&](const fs::path& a) {
         nlohmann::json list = readJson(a / "scenes.json");
         list[1]["file"] = "../outside.json";
         write(a / "scenes.json", list.dump());
       },
       "scenes.json", "\"..\""},
      {"scene list entry that is a folder",
       [](const fs::path& a) {
         nlohmann::json list = readJson(a / "scenes.json");
         list[1]["file"] = "scenes";
         write(a / "scenes.json", list.dump());
       },
       "scenes", "folder"},
      {"physics settings of the wrong type",
       [](const fs::path& a) {
         nlohmann::json p = readJson(a / "physics.json");
         p["gravity"] = "down";
         write(a / "physics.json", p.dump());
       },
       "physics.json", "gravity"},
      {"physics gravity Box2D would assert on",
       [](const fs::path& a) {
         nlohmann::json p = readJson(a / "physics.json");
         p["gravity"] = {0, 1e308};
         write(a / "physics.json", p.dump());
       },
       "physics.json", "gravity"},
      {"a template nested 100000 deep",
       [](const fs::path& a) { write(a / "templates" / "hero.json", std::string(100000, '[') + std::string(100000, ']')); },
       "hero.json", "nested deeper"},
      {"a Tiled map with chunks at both ends of int",
       [](const fs::path& a) {
         nlohmann::json list = readJson(a / "scenes.json");
         list[1]["file"] = "scenes/far.tmj";
         write(a / "scenes.json", list.dump());
         const nlohmann::json chunk = {{"x", -2147483648ll}, {"y", 0}, {"width", 1}, {"height", 1}, {"data", {1}}};
         nlohmann::json far = chunk;
         far["x"] = 2147483647;
         const nlohmann::json map = {
             {"type", "map"}, {"orientation", "orthogonal"}, {"infinite", true}, {"width", 1}, {"height", 1},
             {"tilewidth", 32}, {"tileheight", 32},
             {"layers", {{{"type", "tilelayer"}, {"name", "ground"}, {"id", 1}, {"chunks", {chunk, far}}}}},
             {"tilesets", {{{"firstgid", 1}, {"source", "../tilesets/tiles.tsj"}}}}};
         write(a / "scenes" / "far.tmj", map.dump());
       },
       "far.tmj", "chunk"},
      {"a template that is not JSON", [](const fs::path& a) { write(a / "templates" / "hero.json", "{\"name\": "); },
       "hero.json", "hero.json"},
      {"a template turned into a FIFO",
       [](const fs::path& a) {
         fs::remove(a / "templates" / "hero.json");
         ASSERT_EQ(::mkfifo((a / "templates" / "hero.json").c_str(), 0644), 0);
       },
       "hero.json", "not a regular file"},
      {"an animation controller linked from outside",
       [&](const fs::path& a) {
         fs::remove(a / "animations" / "hero.json");
         fs::create_symlink(outside, a / "animations" / "hero.json");
       },
       "hero", "outside the assets folder"},
  };
  for (const AssetDamage& d : cases) {
    SCOPED_TRACE(d.what);
    const fs::path assets = copyAssets();
    d.apply(assets);
    const SimRun r = sim("Level1 --seconds 1 --assets \"" + assets.string() + "\"");
    EXPECT_EQ(WEXITSTATUS(r.exitCode), 1) << r.err;
    EXPECT_NE(r.err.find(d.file), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(d.name), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("unknown scene"), std::string::npos) << r.err;
  }
}

// A damaged save and an unreadable options file: the title screen says so
// in its two lines, the console too, and nothing is written over.
TEST_F(DamagedFiles, TitleScreenTellsOfDamagedSaves) {
  const fs::path save = dir_ / "save";
  fs::create_directories(save / "options.json");
  write(save / "settings.json",
        R"({"version": 1, "ints": {"PrivacyAccept": 1, "PlayerAge": 30, "coinsReg": "lots"}, "floats": {}})");
  const fs::path dump = dir_ / "dump.json";
  const SimRun r = sim("MainMenu --seconds 0.5 --save-dir \"" + save.string() + "\" --dump \"" + dump.string() + "\"");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_NE(r.err.find("catstep: Some saved values were damaged"), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("catstep: The options file cannot be read"), std::string::npos) << r.err;
  const nlohmann::json d = readJson(dump);
  const auto text = [&](const std::string& path) -> std::string {
    const nlohmann::json* o = dumpedObject(d, path);
    if (!o) return "<no " + path + ">";
    return (*o)["components"]["Text"].value("text", "<no text>");
  };
  EXPECT_EQ(text("Menu/MainMenu/SaveNotice/SaveLine"), "Some saved values were damaged and have been reset.");
  EXPECT_EQ(text("Menu/MainMenu/SaveNotice/OptionsLine"), "The options file cannot be read: changes will not be saved.");
  EXPECT_TRUE(fs::is_directory(save / "options.json"));
  EXPECT_TRUE(fs::exists(save / "settings.json.corrupt"));
}

// A sound save folder says nothing on the title screen.
TEST_F(DamagedFiles, TitleScreenIsQuietWhenAllIsWell) {
  const fs::path dump = dir_ / "dump.json";
  const SimRun r = sim("MainMenu --seconds 0.5 --dump \"" + dump.string() + "\"");
  ASSERT_EQ(r.exitCode, 0) << r.err;
  EXPECT_EQ(r.err.find("catstep:"), std::string::npos) << r.err;
  const nlohmann::json d = readJson(dump);
  const nlohmann::json* line = dumpedObject(d, "Menu/MainMenu/SaveNotice/SaveLine");
  ASSERT_NE(line, nullptr);
  EXPECT_EQ((*line)["components"]["Text"]["text"], "");
}

}  // namespace
}  // namespace cs::test
