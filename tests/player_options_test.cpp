// The player's options file: round trip, defaults for what is missing, and a
// corrupt file kept aside and reported.
#include <filesystem>
#include <fstream>

#include <gtest/gtest.h>

#include "platform/base/log.h"
#include "platform/saves/player_options.h"

namespace {

namespace fs = std::filesystem;

class PlayerOptionsTest : public ::testing::Test {
 protected:
  PlayerOptionsTest() : dir(fs::temp_directory_path() / ("catstep_options_" + std::to_string(::getpid()))) {
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~PlayerOptionsTest() override { fs::remove_all(dir); }
  void write(const std::string& text) { std::ofstream(dir / "options.json") << text; }
  fs::path dir;
  cs::Log log;
};

// What is saved comes back; no temp file is left behind.
TEST_F(PlayerOptionsTest, SavedOptionsLoadBack) {
  cs::PlayerOptions o;
  o.bindings["Jump"] = {"Space"};
  o.musicVolume = 0.25f;
  o.fullscreen = true;
  o.touchOpacity = 0.3f;
  ASSERT_TRUE(o.save(dir / "options.json", log));
  EXPECT_FALSE(fs::exists(dir / "options.json.tmp"));
  const cs::PlayerOptions back = cs::PlayerOptions::load(dir / "options.json", log);
  EXPECT_EQ(back.bindings.at("Jump"), std::vector<std::string>{"Space"});
  EXPECT_EQ(back.actionsFor("Space"), (std::vector<std::string>{"Jump", "Space"}));
  EXPECT_FLOAT_EQ(back.musicVolume, 0.25f);
  EXPECT_TRUE(back.fullscreen);
  EXPECT_FLOAT_EQ(back.touchOpacity, 0.3f);
}

// A partial file keeps defaults for the rest; out-of-range volumes clamp.
TEST_F(PlayerOptionsTest, MissingEntriesKeepDefaults) {
  write(R"({"volume": {"master": 3}, "integerScaling": true})");
  const cs::PlayerOptions o = cs::PlayerOptions::load(dir / "options.json", log);
  EXPECT_FLOAT_EQ(o.masterVolume, 1);
  EXPECT_TRUE(o.integerScaling);
  EXPECT_EQ(o.actionsFor("Left Ctrl"), std::vector<std::string>{"Fire"});
  EXPECT_EQ(o.actionsFor("Up"), (std::vector<std::string>{"Jump", "Up"}));
}

// A file that is not valid JSON is moved aside, reported, and defaults used.
TEST_F(PlayerOptionsTest, CorruptFileKeptAsideAndReported) {
  write("{\"fullscreen\": tru");
  const cs::PlayerOptions o = cs::PlayerOptions::load(dir / "options.json", log);
  EXPECT_FALSE(o.fullscreen);
  EXPECT_FALSE(fs::exists(dir / "options.json"));
  EXPECT_TRUE(fs::exists(dir / "options.json.corrupt"));
  ASSERT_FALSE(log.lines().empty());
  EXPECT_EQ(log.lines().back().level, cs::LogLevel::Error);
}

}  // namespace
