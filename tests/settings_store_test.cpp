#include "platform/saves/settings_store.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <limits>
#include <optional>
#include <sstream>

#include "platform/base/random.h"
#include "platform/core/data_json.h"

namespace cs {
namespace {
namespace fs = std::filesystem;

json storeJson(const SettingsStore& store) {
  json out;
  store.write(slot(out));
  return out;
}

class SettingsStoreTest : public testing::Test {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "catstep_settings_XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    file_ = dir_ / "settings.json";
  }
  void TearDown() override { fs::remove_all(dir_); }

  static void writeFile(const fs::path& p, const std::string& text) { std::ofstream(p) << text; }
  static std::string readFile(const fs::path& p) {
    std::ostringstream s;
    s << std::ifstream(p).rdbuf();
    return s.str();
  }
  static int errorCount(const Log& log) {
    int n = 0;
    for (const auto& line : log.lines()) n += line.level == LogLevel::Error;
    return n;
  }

  fs::path dir_;
  fs::path file_;
};

// Values must come back from disk exactly: floats bit for bit (0.1f, -0.0,
// the smallest subnormal, infinities), ints across the whole 32-bit range.
TEST_F(SettingsStoreTest, RoundTripsExactly) {
  const std::vector<int> ints = {0, -1, 42, INT_MAX, INT_MIN};
  const std::vector<float> floats = {0.1f,
                                     -0.0f,
                                     3.14159265f,
                                     std::numeric_limits<float>::denorm_min(),
                                     std::numeric_limits<float>::max(),
                                     -std::numeric_limits<float>::infinity()};
  {
    Log log;
    SettingsStore store(file_, log);
    for (size_t i = 0; i < ints.size(); ++i) store.setInt("i" + std::to_string(i), ints[i]);
    for (size_t i = 0; i < floats.size(); ++i) store.setFloat("f" + std::to_string(i), floats[i]);
    store.setFloat("nan", std::nanf(""));
    EXPECT_TRUE(log.lines().empty());
  }
  Log log;
  SettingsStore store(file_, log);
  EXPECT_TRUE(log.lines().empty());
  for (size_t i = 0; i < ints.size(); ++i) EXPECT_EQ(store.getInt("i" + std::to_string(i)), ints[i]);
  for (size_t i = 0; i < floats.size(); ++i) {
    EXPECT_EQ(std::bit_cast<uint32_t>(store.getFloat("f" + std::to_string(i))),
              std::bit_cast<uint32_t>(floats[i]))
        << "float " << i;
  }
  EXPECT_TRUE(std::isnan(store.getFloat("nan")));

  const auto doc = nlohmann::json::parse(readFile(file_));
  EXPECT_EQ(doc["version"], 1);
  EXPECT_EQ(doc["ints"]["i2"], 42);
  EXPECT_TRUE(doc["floats"].contains("f0"));
}

// Missing keys give the caller's default; a key read as the other type is
// converted; setting a key as the other type moves it, on disk as well.
TEST_F(SettingsStoreTest, DefaultsConversionAndRetyping) {
  Log log;
  SettingsStore store(file_, log);
  EXPECT_FALSE(store.hasKey("volume"));
  EXPECT_EQ(store.getInt("volume", 7), 7);
  EXPECT_EQ(store.getFloat("volume", 0.5f), 0.5f);
  EXPECT_EQ(store.getInt("volume"), 0);

  store.setFloat("volume", 2.75f);
  store.setInt("lives", -3);
  EXPECT_EQ(store.getInt("volume"), 2);
  EXPECT_EQ(store.getFloat("lives"), -3.0f);
  store.setFloat("huge", 1e20f);
  EXPECT_EQ(store.getInt("huge"), INT_MAX);

  store.setInt("volume", 9);
  EXPECT_EQ(storeJson(store), nlohmann::json({{"huge", 1e20f}, {"lives", -3}, {"volume", 9}}));
  SettingsStore reloaded(file_, log);
  EXPECT_EQ(storeJson(reloaded), storeJson(store));
  EXPECT_TRUE(log.lines().empty());
}

// A damaged file is never lost: it is moved aside (.corrupt, then .corrupt.1,
// ...), reported naming both paths, and the store starts empty.
TEST_F(SettingsStoreTest, CorruptFileIsKeptAsideAndReported) {
  const std::vector<std::string> bad = {
      "{\"version\": 1, \"ints\": {\"a\": 1",                      // torn
      "",                                                           // empty
      "[1, 2, 3]",                                                  // not an object
      R"({"version": 2, "ints": {}, "floats": {}})",                // unknown version
      R"({"version": 1, "ints": {"a": 1.5}, "floats": {}})",        // int that is not
      R"({"version": 1, "ints": {"a": 4294967296}, "floats": {}})", // beyond 32 bits
      R"({"version": 1, "ints": {"a": 1}, "floats": {"a": 2}})",    // two types
      R"({"version": 1, "ints": {}})",                              // part missing
  };
  for (size_t i = 0; i < bad.size(); ++i) {
    SCOPED_TRACE(bad[i]);
    writeFile(file_, bad[i]);
    Log log;
    SettingsStore store(file_, log);
    EXPECT_TRUE(storeJson(store).empty());
    EXPECT_FALSE(fs::exists(file_));

    const fs::path aside = file_.string() + (i == 0 ? ".corrupt" : ".corrupt." + std::to_string(i));
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readFile(aside), bad[i]);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find(file_.string()), std::string::npos);
    EXPECT_NE(log.lines()[0].text.find(aside.string()), std::string::npos);
  }
}

// A save that cannot happen is logged naming the file; the value survives in
// memory and nothing is thrown. (A missing folder rather than a read-only one:
// the tests may run as root, which ignores permissions.)
TEST_F(SettingsStoreTest, FailedSaveIsLoggedNotThrown) {
  const fs::path file = dir_ / "missing" / "settings.json";
  Log log;
  SettingsStore store(file, log);
  EXPECT_NO_THROW(store.setInt("coins", 12));
  EXPECT_EQ(store.getInt("coins"), 12);
  EXPECT_EQ(errorCount(log), 1);
  EXPECT_NE(log.lines().at(0).text.find(file.string()), std::string::npos);

  Log memLog;
  SettingsStore memory(memLog);
  memory.setFloat("x", 1.5f);
  EXPECT_EQ(memory.getFloat("x"), 1.5f);
  EXPECT_TRUE(memory.file().empty());
  EXPECT_TRUE(memLog.lines().empty());
}

// Games set the same key to the same value often (every checkpoint, every
// level end), and each save is two synced files. An unchanged value is not
// written again; but after a failed save the same value must be, or
// progress the player was told is kept would be lost.
TEST_F(SettingsStoreTest, SameValueIsNotRewrittenUnlessTheLastSaveFailed) {
  const fs::path sub = dir_ / "sub", file = sub / "settings.json";
  fs::create_directories(sub);
  Log log;
  SettingsStore store(file, log);
  store.setInt("coins", 12);
  ASSERT_TRUE(fs::exists(file));
  fs::remove(file);
  store.setInt("coins", 12);
  EXPECT_FALSE(fs::exists(file)) << "an unchanged value was written again";
  store.setFloat("coins", 12);  // the same number as another type is a change
  EXPECT_TRUE(fs::exists(file));

  fs::remove_all(sub);
  store.setFloat("coins", 13);  // cannot be saved: the folder is gone
  EXPECT_EQ(errorCount(log), 1);
  fs::create_directories(sub);
  store.setFloat("coins", 13);
  ASSERT_TRUE(fs::exists(file)) << "the value that failed to save was never written";
  Log again;
  EXPECT_EQ(SettingsStore(file, again).getFloat("coins"), 13.0f);
}

// The data folder follows $CATSTEP_DATA_DIR, then $XDG_DATA_HOME, then $HOME,
// and exists afterwards.
TEST_F(SettingsStoreTest, PlayerDataDirPrecedence) {
  const char* names[] = {"CATSTEP_DATA_DIR", "XDG_DATA_HOME", "HOME"};
  std::optional<std::string> saved[3];
  for (int i = 0; i < 3; ++i) {
    if (const char* v = std::getenv(names[i])) saved[i] = v;
  }
  struct Case { const char* catstep; const char* xdg; fs::path expected; };
  const Case cases[] = {
      {"own", "xdg", dir_ / "own"},
      {nullptr, "xdg", dir_ / "xdg" / "catstep"},
      {"", "", dir_ / "home" / ".local" / "share" / "catstep"},
  };
  for (const Case& c : cases) {
    const auto put = [&](const char* name, const char* v) {
      if (v) ::setenv(name, (*v ? (dir_ / v).string() : std::string()).c_str(), 1);
      else ::unsetenv(name);
    };
    put("CATSTEP_DATA_DIR", c.catstep);
    put("XDG_DATA_HOME", c.xdg);
    put("HOME", "home");
    EXPECT_EQ(playerDataDir(), c.expected);
    EXPECT_TRUE(fs::is_directory(c.expected));
  }
  for (int i = 0; i < 3; ++i) {
    if (saved[i]) ::setenv(names[i], saved[i]->c_str(), 1);
    else ::unsetenv(names[i]);
  }
}

// The point of the atomic save: a writer killed at any instant leaves a file
// that loads cleanly and holds a value it really wrote.
TEST_F(SettingsStoreTest, KilledWriterNeverLeavesATornFile) {
  Random rng(2024);
  for (int round = 0; round < 6; ++round) {
    const int base = round * 1'000'000;
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t pid = ::fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      ::close(ready[0]);
      Log log;
      SettingsStore store(file_, log);
      // Padding makes each save big enough that a torn write would show.
      for (int k = 0; k < 64; ++k) store.setFloat("pad" + std::to_string(k), 0.1f * k);
      store.setInt("counter", base);
      const char c = 1;
      if (::write(ready[1], &c, 1) != 1) ::_exit(1);
      for (int v = base + 1;; ++v) store.setInt("counter", v);
    }
    ::close(ready[1]);
    char c = 0;
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ::close(ready[0]);
    ::usleep(static_cast<useconds_t>(1000 * rng.range(1, 15)));
    ::kill(pid, SIGKILL);
    int status = 0;
    ASSERT_EQ(::waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status));

    Log log;
    SettingsStore store(file_, log);
    EXPECT_TRUE(log.lines().empty()) << log.lines().front().text;
    const int v = store.getInt("counter", -1);
    EXPECT_GE(v, base);
    EXPECT_LT(v, base + 1'000'000);
    EXPECT_EQ(store.getFloat("pad63"), 0.1f * 63);
    EXPECT_FALSE(fs::exists(file_.string() + ".corrupt"));
  }
}

}  // namespace
}  // namespace cs
