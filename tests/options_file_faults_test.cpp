// The options file never loses the player's choices to a bad disk, a bad
// edit or a planted file: each fault is made on a real folder, and every
// option that was good before it is still there after.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>

#include "platform/base/log.h"
#include "platform/saves/live_options.h"
#include "platform/saves/player_options.h"

namespace cs {
namespace {
namespace fs = std::filesystem;

std::string readFile(const fs::path& p) {
  std::ostringstream s;
  s << std::ifstream(p).rdbuf();
  return s.str();
}
void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }

class OptionsFaults : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "catstep_options_faults_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "options.json";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // The player's choices, saved the game's own way (through the live copy).
  void saveChoices() {
    Log log;
    auto live = LiveOptions::open(log, file_);
    live->change([](PlayerOptions& o) {
      o.bindings["Jump"] = {"Space"};
      o.musicVolume = 0.25f;
      o.fullscreen = true;
      o.screenShake = false;
    });
    ASSERT_TRUE(log.lines().empty());
  }
  static void expectChoices(const PlayerOptions& o) {
    EXPECT_EQ(o.bindings.at("Jump"), std::vector<std::string>{"Space"});
    EXPECT_FLOAT_EQ(o.musicVolume, 0.25f);
    EXPECT_TRUE(o.fullscreen);
    EXPECT_FALSE(o.screenShake);
  }

  fs::path dir_, file_;
};

// Damage done to a saved options file after the player's last save, and
// what the player is told. In each case the choices come back whole (from
// the backup copy), the damaged file is kept aside, and the next start is
// clean again.
struct Damage {
  const char* name;
  std::function<void(const fs::path& file)> apply;
  SaveHealth::State told;
};

TEST_F(OptionsFaults, DamagedFileIsRestoredFromBackup) {
  const Damage cases[] = {
      // A flipped digit still parses: only the checksum sees it.
      {"flipped byte", [](const fs::path& f) {
         std::string t = readFile(f);
         t[t.find("0.25")] = '9';
         writeFile(f, t);
       }, SaveHealth::State::Restored},
      {"cut short", [](const fs::path& f) { writeFile(f, readFile(f).substr(0, 40)); }, SaveHealth::State::Restored},
      {"not an object", [](const fs::path& f) { writeFile(f, "[1, 2]"); }, SaveHealth::State::Restored},
      {"lost", [](const fs::path& f) { fs::remove(f); }, SaveHealth::State::Restored},
  };
  for (const Damage& d : cases) {
    SCOPED_TRACE(d.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    saveChoices();
    d.apply(file_);
    Log log;
    const OptionsFileRead r = PlayerOptions::read(file_, log);
    expectChoices(r.options);
    EXPECT_EQ(r.health.state, d.told);
    EXPECT_FALSE(r.health.message.empty());
    EXPECT_TRUE(r.writable);
    Log again;
    expectChoices(PlayerOptions::read(file_, again).options);
    EXPECT_TRUE(again.lines().empty());
  }
}

// An options file that cannot be read is never written over: the game runs
// on with the backup copy, the player is told, and the file stays as it
// was. A folder in its place stands for any read error (tests may run as
// root, which reads anything).
TEST_F(OptionsFaults, UnreadableFileIsNeverOverwritten) {
  saveChoices();
  fs::remove(file_);
  fs::create_directory(file_);
  writeFile(file_ / "keep", "mine");
  Log log;
  auto live = LiveOptions::open(log, file_);
  expectChoices(live->get());
  EXPECT_EQ(live->health().state, SaveHealth::State::Unreadable);
  EXPECT_NE(live->health().message.find("cannot be read"), std::string::npos);
  live->change([](PlayerOptions& o) { o.musicVolume = 1; });
  EXPECT_FLOAT_EQ(live->get().musicVolume, 1);
  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_EQ(readFile(file_ / "keep"), "mine");
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));
  Log log2;
  expectChoices(PlayerOptions::read(file_.string() + ".bak", log2).options);  // the backup untouched too
}

// A link planted where the temporary file goes must not redirect the save
// outside the folder; the save still happens.
TEST_F(OptionsFaults, PlantedTempLinkIsNotFollowed) {
  const fs::path outside = dir_ / "outside.txt";
  writeFile(outside, "not yours");
  fs::create_symlink(outside, file_.string() + ".tmp");
  saveChoices();
  EXPECT_EQ(readFile(outside), "not yours");
  EXPECT_FALSE(fs::is_symlink(file_));
  Log log;
  const OptionsFileRead r = PlayerOptions::read(file_, log);
  expectChoices(r.options);
  EXPECT_TRUE(r.health.fine());
}

// One wrongly typed value loses that option alone; the file as it was is
// kept aside and the good options are saved again.
TEST_F(OptionsFaults, WrongTypeLosesOnlyThatOption) {
  writeFile(file_, R"({"bindings": {"Jump": ["Space"], "Fire": "X"}, "volume": {"master": "loud", "music": 0.25},
                       "fullscreen": true, "screenShake": false, "flashes": 0, "touchControls": [1]})");
  Log log;
  const OptionsFileRead r = PlayerOptions::read(file_, log);
  expectChoices(r.options);
  EXPECT_EQ(r.options.bindings.at("Fire"), PlayerOptions::defaultBindings().at("Fire"));
  EXPECT_FLOAT_EQ(r.options.masterVolume, 1);
  EXPECT_TRUE(r.options.flashes);
  EXPECT_EQ(r.health.state, SaveHealth::State::Repaired);
  ASSERT_FALSE(log.lines().empty());
  EXPECT_NE(log.lines().front().text.find("\"bindings.Fire\", \"volume.master\", \"touchControls\", \"flashes\""),
            std::string::npos)
      << log.lines().front().text;
  EXPECT_TRUE(fs::exists(file_.string() + ".corrupt"));
  Log again;
  expectChoices(PlayerOptions::read(file_, again).options);
  EXPECT_TRUE(again.lines().empty());
}

// A file written by hand, with no checksum, loads as it is.
TEST_F(OptionsFaults, HandWrittenFileWithoutChecksumLoads) {
  writeFile(file_, R"({"bindings": {"Jump": ["Space"]}, "volume": {"music": 0.25}, "fullscreen": true,
                       "screenShake": false})");
  Log log;
  const OptionsFileRead r = PlayerOptions::read(file_, log);
  expectChoices(r.options);
  EXPECT_TRUE(r.health.fine());
  EXPECT_TRUE(log.lines().empty());
}

// With the options file gone or damaged, a backup that does not read whole
// may be the only copy of the player's choices: the next save used to write
// the defaults over it without a word. It is now kept aside first.
TEST_F(OptionsFaults, BackupThatIsNotGoodIsKeptAsideBeforeTheNextSave) {
  struct Case {
    const char* name;
    bool fileDamaged;      // else the file is missing
    bool backupOneBadKey;  // else the backup is cut short
  };
  const Case cases[] = {
      {"file missing, backup cut short", false, false},
      {"file missing, backup with one bad value", false, true},
      {"file damaged, backup cut short", true, false},
      {"file damaged, backup with one bad value", true, true},
  };
  const fs::path backup = file_.string() + ".bak";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    saveChoices();
    const std::string text = c.backupOneBadKey ? R"({"bindings": {"Jump": ["Space"]}, "fullscreen": "yes"})"
                                               : readFile(backup).substr(0, 40);
    writeFile(backup, text);
    if (c.fileDamaged) writeFile(file_, "{not json");
    else fs::remove(file_);

    Log log;
    const OptionsFileRead r = PlayerOptions::read(file_, log);
    EXPECT_FALSE(r.health.fine());
    ASSERT_TRUE(r.writable);
    r.options.save(file_, log);
    EXPECT_EQ(readFile(file_.string() + ".bak.corrupt"), text);
    EXPECT_NE(readFile(backup), text);
  }
}

}  // namespace
}  // namespace cs
