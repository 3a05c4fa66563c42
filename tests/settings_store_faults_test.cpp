// The store never loses progress to a bad disk, a bad edit or a planted
// file: each fault below is reproduced on a real folder, and every value
// that was good before it is still there after.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/base/log.h"
#include "platform/base/math.h"
#include "platform/saves/settings_store.h"

namespace cs {
namespace {
namespace fs = std::filesystem;

class StoreFaults : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "catstep_store_faults_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "settings.json";
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(file_, fs::perms::owner_all, ec);
    fs::remove_all(dir_, ec);
  }
  static std::string readFile(const fs::path& p) {
    std::ostringstream s;
    s << std::ifstream(p).rdbuf();
    return s.str();
  }
  static void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  // A store with a few keys of progress, saved the game's own way.
  void saveProgress() {
    Log log;
    SettingsStore store(file_, log);
    store.setInt("coinsReg", 1234);
    store.setInt("AddToLife", 2);
    store.setInt("Level2", 1);
    store.setFloat("musicVolume", 0.25f);
    ASSERT_TRUE(log.lines().empty());
  }
  static void expectProgress(const SettingsStore& store) {
    EXPECT_EQ(store.getInt("coinsReg"), 1234);
    EXPECT_EQ(store.getInt("AddToLife"), 2);
    EXPECT_EQ(store.getInt("Level2"), 1);
    EXPECT_EQ(store.getFloat("musicVolume"), 0.25f);
  }

  fs::path dir_, file_;
};

// A store that cannot be read is never written over: the game runs on, the
// player is told, and the file is exactly as it was. A folder in its place
// stands for any read error (tests may run as root, which reads anything).
TEST_F(StoreFaults, UnreadableFileIsNeverOverwritten) {
  fs::create_directory(file_);
  writeFile(file_ / "keep", "mine");
  Log log;
  SettingsStore store(file_, log);
  EXPECT_EQ(store.health().state, SaveHealth::State::Unreadable);
  EXPECT_NE(store.health().message.find("cannot be read"), std::string::npos);
  store.setInt("coinsReg", 5);
  EXPECT_EQ(store.getInt("coinsReg"), 5);
  EXPECT_TRUE(fs::is_directory(file_));
  EXPECT_EQ(readFile(file_ / "keep"), "mine");
  EXPECT_FALSE(fs::exists(file_.string() + ".tmp"));

  // The same for a file without read permission, where permissions count.
  fs::remove_all(file_);
  saveProgress();
  const std::string before = readFile(file_);
  fs::permissions(file_, fs::perms::none);
  if (::access(file_.c_str(), R_OK) == 0) return;  // root: nothing more to show
  Log log2;
  SettingsStore locked(file_, log2);
  expectProgress(locked);  // from the backup copy
  locked.setInt("coinsReg", 0);
  fs::permissions(file_, fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(readFile(file_), before);
}

// A link planted where the temporary file goes must not redirect the save
// outside the save folder; the save still happens.
TEST_F(StoreFaults, PlantedTempLinkIsNotFollowed) {
  const fs::path outside = dir_ / "outside.txt";
  writeFile(outside, "not yours");
  fs::create_symlink(outside, file_.string() + ".tmp");
  saveProgress();
  EXPECT_EQ(readFile(outside), "not yours");
  EXPECT_FALSE(fs::is_symlink(file_));
  Log log;
  SettingsStore again(file_, log);
  expectProgress(again);
  EXPECT_TRUE(log.lines().empty());
}

// One wrongly typed value loses that key alone; a whole number written as
// 1234.0 is still 1234.
TEST_F(StoreFaults, WrongTypeLosesOnlyThatKey) {
  writeFile(file_, R"({"version": 1, "ints": {"coinsReg": 1234.0, "AddToLife": "two", "Level2": 1},
                       "floats": {"musicVolume": 0.25, "best1": [1]}})");
  Log log;
  SettingsStore store(file_, log);
  EXPECT_EQ(store.getInt("coinsReg"), 1234);
  EXPECT_EQ(store.getInt("Level2"), 1);
  EXPECT_EQ(store.getFloat("musicVolume"), 0.25f);
  EXPECT_FALSE(store.hasKey("AddToLife"));
  EXPECT_FALSE(store.hasKey("best1"));
  EXPECT_EQ(store.health().state, SaveHealth::State::Repaired);
  ASSERT_TRUE(fs::exists(file_.string() + ".corrupt"));  // the original, as it was
  Log log2;
  SettingsStore again(file_, log2);  // and the good keys were saved again
  EXPECT_EQ(again.getInt("coinsReg"), 1234);
  EXPECT_TRUE(log2.lines().empty());
}

// Values at the limits survive the disk, and coins or lives added to them
// saturate instead of wrapping round to a negative balance.
TEST_F(StoreFaults, NearLimitValuesSaturate) {
  {
    Log log;
    SettingsStore store(file_, log);
    store.setInt("coinsReg", INT_MAX - 1);
    store.setInt("AddToLife", INT_MAX);
  }
  Log log;
  SettingsStore store(file_, log);
  EXPECT_EQ(addSaturated(store.getInt("coinsReg"), 5), INT_MAX);
  EXPECT_EQ(addSaturated(store.getInt("AddToLife"), 3), INT_MAX);
  EXPECT_EQ(addSaturated(INT_MIN, -1), INT_MIN);
}

// A flipped byte that still parses is caught by the checksum: the damaged
// file is kept aside and the backup copy brings every value back.
TEST_F(StoreFaults, FlippedByteIsCaughtAndRestoredFromBackup) {
  saveProgress();
  std::string text = readFile(file_);
  const size_t at = text.find("1234");
  ASSERT_NE(at, std::string::npos);
  text[at] = '9';  // 9234: still JSON, still an int
  writeFile(file_, text);
  Log log;
  SettingsStore store(file_, log);
  expectProgress(store);
  EXPECT_EQ(store.health().state, SaveHealth::State::Restored);
  EXPECT_EQ(readFile(file_.string() + ".corrupt"), text);
  Log log2;
  SettingsStore again(file_, log2);
  expectProgress(again);
  EXPECT_TRUE(log2.lines().empty());
}

// A file written by hand, with no checksum, loads as it is.
TEST_F(StoreFaults, HandWrittenFileWithoutChecksumLoads) {
  writeFile(file_, R"({"version": 1, "ints": {"coinsReg": 1234, "AddToLife": 2, "Level2": 1},
                       "floats": {"musicVolume": 0.25}})");
  Log log;
  SettingsStore store(file_, log);
  expectProgress(store);
  EXPECT_TRUE(store.health().fine());
  EXPECT_TRUE(log.lines().empty());
}

// With the store gone or damaged, a backup that does not read whole may be
// the only copy of the player's progress: it used to be written over by the
// very next save (a fresh start, or the few keys that survived), so the
// progress was lost for good without a word. It is now kept aside first.
TEST_F(StoreFaults, BackupThatIsNotGoodIsKeptAsideBeforeTheNextSave) {
  struct Case {
    const char* name;
    bool storeDamaged;     // else the store is missing
    bool backupOneBadKey;  // else the backup has a flipped byte
  };
  const Case cases[] = {
      {"store missing, backup damaged", false, false},
      {"store missing, backup with one bad key", false, true},
      {"store damaged, backup damaged", true, false},
      {"store damaged, backup with one bad key", true, true},
  };
  const fs::path backup = file_.string() + ".bak";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& entry : fs::directory_iterator(dir_)) fs::remove_all(entry.path());
    saveProgress();
    std::string text = readFile(backup);
    if (c.backupOneBadKey) {
      text = R"({"version": 1, "ints": {"coinsReg": 1234, "AddToLife": "two"}, "floats": {}})";
    } else {
      const size_t at = text.find("1234");
      ASSERT_NE(at, std::string::npos);
      text[at] = '9';
    }
    writeFile(backup, text);
    if (c.storeDamaged) writeFile(file_, "{not json");
    else fs::remove(file_);

    Log log;
    SettingsStore store(file_, log);
    EXPECT_FALSE(store.health().fine());
    store.setInt("Level3", 1);  // the next save writes a fresh backup
    EXPECT_EQ(readFile(file_.string() + ".bak.corrupt"), text);
    EXPECT_NE(readFile(backup), text);
  }
}

}  // namespace
}  // namespace cs
