// Asset paths named in data are checked against leaving the assets folder.
// Plain paths are checked from each folder's real path resolved once per
// load; these cases pin down that the answer is the one a full walk of the
// path (weakly_canonical, every link followed) gives, links in folders and
// in names included.
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include <gtest/gtest.h>

#include "platform/base/checked_json.h"
#include "platform/base/log.h"
#include "platform/scenes/assets.h"

namespace cs {
namespace {
namespace fs = std::filesystem;

class AssetPaths : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "catstep_paths_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    root_ = dir_ / "assets";
    fs::create_directories(root_ / "templates");
    fs::create_directories(dir_ / "elsewhere");
    std::ofstream(root_ / "templates" / "coin.json") << "{}";
    std::ofstream(dir_ / "elsewhere" / "secret.json") << "{}";
    fs::create_directory_symlink(dir_ / "elsewhere", root_ / "out");
    fs::create_directory_symlink(root_ / "templates", root_ / "in");
    fs::create_directory_symlink(dir_, root_ / "up");  // out of the folder, and back in through it
    fs::create_symlink(dir_ / "elsewhere" / "secret.json", root_ / "templates" / "secret.json");
    fs::create_symlink(root_ / "templates" / "coin.json", root_ / "templates" / "alias.json");
    fs::create_symlink(dir_ / "nowhere.json", root_ / "templates" / "dangling.json");
    fs::create_symlink(root_ / "loop", root_ / "loop");
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  // What the full walk of the path answers: "" inside, else the refusal.
  std::string longWay(const std::string& rel) const {
    std::error_code ec;
    const fs::path canonicalRoot = fs::weakly_canonical(root_);
    const fs::path real = fs::weakly_canonical(canonicalRoot / rel, ec);
    if (ec) return "cannot be resolved: " + ec.message();
    const auto ends = std::mismatch(canonicalRoot.begin(), canonicalRoot.end(), real.begin(), real.end());
    return ends.first == canonicalRoot.end() ? "" : "leads outside the assets folder (through a link)";
  }
  fs::path dir_, root_;
};

// A link anywhere on the way that leads out must be refused, one that stays
// in (or comes back in) allowed, and a missing file or folder decided as the
// full walk decides it, whichever paths were asked for before in the load.
TEST_F(AssetPaths, PlainPathsGetTheFullWalksAnswer) {
  const struct {
    const char* path;
    const char* expected;  // "" when allowed, else part of the refusal
  } cases[] = {
      {"templates/coin.json", ""},
      {"templates/missing.json", ""},
      {"nofolder/deeper/x.json", ""},
      {"templates/coin.json/under_a_file", ""},
      {"out/secret.json", "leads outside"},
      {"out/missing.json", "leads outside"},
      {"out", "leads outside"},
      {"in/coin.json", ""},
      {"up/assets/templates/coin.json", ""},
      {"up/elsewhere/secret.json", "leads outside"},
      {"templates/secret.json", "leads outside"},
      {"templates/alias.json", ""},
      {"templates/dangling.json", ""},  // leads nowhere: opening it fails ("does not exist")
      {"loop/x.json", "cannot be resolved"},
      {"in/../out/secret.json", "\"..\""},
      {"templates//coin.json", ""},
      {"templates/./coin.json", ""},
  };
  Log log;
  Assets assets(root_, log);
  for (int pass = 0; pass < 2; ++pass) {  // the second pass meets folders already resolved
    for (const auto& c : cases) {
      std::string error;
      const bool ok = assets.resolve(c.path, error).has_value();
      const std::string expected = c.expected;
      if (expected.empty()) EXPECT_TRUE(ok) << c.path << ": " << error;
      else EXPECT_NE(error.find(expected), std::string::npos) << c.path << ": " << error;
      if (expected != "\"..\"") {
        const std::string full = longWay(c.path);
        EXPECT_EQ(ok ? "" : error.substr(error.find(": ") + 2), full) << c.path;
      }
    }
    assets.forgetResolvedPaths();
  }
}

// A folder turned into a link between two loads is seen by the next load.
TEST_F(AssetPaths, ANewLoadSeesAFolderLinkedAway) {
  Log log;
  Assets assets(root_, log);
  std::string error;
  ASSERT_TRUE(assets.resolve("templates/coin.json", error)) << error;
  fs::rename(root_ / "templates", dir_ / "moved");
  fs::create_directory_symlink(dir_ / "elsewhere", root_ / "templates");
  assets.forgetResolvedPaths();
  EXPECT_FALSE(assets.resolve("templates/coin.json", error));
  EXPECT_NE(error.find("leads outside the assets folder"), std::string::npos) << error;
}

// A load opened inside another (a Tiled map's conversion, then the scene it
// becomes) is the same load: it keeps what the outer one found. Only the
// next outermost load looks again, and sees the folder linked away.
TEST_F(AssetPaths, ALoadInsideALoadKeepsWhatItFound) {
  Log log;
  Assets assets(root_, log);
  std::string error;
  {
    const Assets::Load outer(assets);
    ASSERT_TRUE(assets.resolve("templates/coin.json", error)) << error;
    fs::rename(root_ / "templates", dir_ / "moved");
    fs::create_directory_symlink(dir_ / "elsewhere", root_ / "templates");
    const Assets::Load inner(assets);
    EXPECT_TRUE(assets.resolve("templates/coin.json", error)) << error;
  }
  const Assets::Load next(assets);
  EXPECT_FALSE(assets.resolve("templates/coin.json", error));
  EXPECT_NE(error.find("leads outside the assets folder"), std::string::npos) << error;
}

// Reading a file checks the path by opening it, without the look before:
// every answer (read, refused, or the read's problem) and every word must
// be the ones resolving and then reading give, links out of the folder and
// a FIFO (never waited on) included.
TEST_F(AssetPaths, ReadingAFileGivesTheAnswersOfResolvingThenReading) {
  ASSERT_EQ(::mkfifo((root_ / "templates" / "pipe.json").c_str(), 0600), 0);
  const char* const paths[] = {
      "templates/coin.json",     "templates/missing.json",  "nofolder/x.json",       "templates/coin.json/under",
      "out/secret.json",         "in/coin.json",            "templates/secret.json", "templates/alias.json",
      "templates/dangling.json", "loop/x.json",             "templates",             "templates/pipe.json",
      "up/assets/templates/coin.json", "up/elsewhere/secret.json", "templates/../out/secret.json", "/etc/hostname",
  };
  for (const char* path : paths) {
    Log log;
    std::string text, error;
    const Assets::FileRead got = Assets(root_, log).readFile(path, text, error);
    // The long way, in a load of its own.
    Assets longWay(root_, log);
    std::string expectedText, expectedError;
    Assets::FileRead expected = Assets::FileRead::Refused;
    if (auto resolved = longWay.resolve(path, expectedError))
      expected = readRegularFile(*resolved, expectedText, expectedError) ? Assets::FileRead::Read
                                                                          : Assets::FileRead::Unreadable;
    EXPECT_EQ(static_cast<int>(got), static_cast<int>(expected)) << path << ": " << error;
    EXPECT_EQ(error, expectedError) << path;
    EXPECT_EQ(text, expectedText) << path;
  }
}

}  // namespace
}  // namespace cs
