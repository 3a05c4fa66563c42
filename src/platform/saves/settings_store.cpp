#include "platform/saves/settings_store.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>

namespace cs {
namespace fs = std::filesystem;

namespace {

constexpr int kFormatVersion = 1;

// JSON has no infinities or NaN, so those floats are written as strings.
// Finite floats are written as numbers: a float widens to double exactly and
// the shortest double text reads back to the same double, so the bits survive.
nlohmann::json encodeFloat(float v) {
  if (std::isnan(v)) return "nan";
  if (std::isinf(v)) return v > 0 ? "inf" : "-inf";
  return static_cast<double>(v);
}

bool decodeFloat(const nlohmann::json& j, float& out) {
  if (j.is_number()) {
    const double d = j.get<double>();
    if (std::isfinite(d) && std::fabs(d) > std::numeric_limits<float>::max()) return false;
    out = static_cast<float>(d);
    return true;
  }
  if (j.is_string()) {
    const auto& s = j.get_ref<const std::string&>();
    if (s == "nan") out = std::numeric_limits<float>::quiet_NaN();
    else if (s == "inf") out = std::numeric_limits<float>::infinity();
    else if (s == "-inf") out = -std::numeric_limits<float>::infinity();
    else return false;
    return true;
  }
  return false;
}

bool decodeInt(const nlohmann::json& j, int& out) {
  if (j.is_number_unsigned()) {
    const auto u = j.get<std::uint64_t>();
    if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  if (j.is_number_integer()) {
    const auto i = j.get<std::int64_t>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) return false;
    out = static_cast<int>(i);
    return true;
  }
  return false;
}

int floatToInt(float v) {
  if (std::isnan(v)) return 0;
  // 2^31 as a float; anything at or past it saturates.
  constexpr float kLimit = 2147483648.0f;
  if (v >= kLimit) return std::numeric_limits<int>::max();
  if (v < -kLimit) return std::numeric_limits<int>::min();
  return static_cast<int>(v);
}

std::string errnoText() { return std::strerror(errno); }

// Writes all of `data` to `fd`, riding out short writes and signals.
bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

fs::path asideName(const fs::path& file) {
  std::error_code ec;
  fs::path candidate = file;
  candidate += ".corrupt";
  for (int n = 1; fs::exists(candidate, ec); ++n) {
    candidate = file;
    candidate += ".corrupt." + std::to_string(n);
  }
  return candidate;
}

}  // namespace

SettingsStore::SettingsStore(Log& log) : log_(log) {}

SettingsStore::SettingsStore(fs::path file, Log& log) : file_(std::move(file)), log_(log) {
  load();
}

int SettingsStore::getInt(std::string_view key, int defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const int* i = std::get_if<int>(&it->second)) return *i;
  return floatToInt(std::get<float>(it->second));
}

float SettingsStore::getFloat(std::string_view key, float defaultValue) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  if (const float* f = std::get_if<float>(&it->second)) return *f;
  return static_cast<float>(std::get<int>(it->second));
}

void SettingsStore::setInt(std::string_view key, int value) { set(key, value); }
void SettingsStore::setFloat(std::string_view key, float value) { set(key, value); }

bool SettingsStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

nlohmann::json SettingsStore::toJson() const {
  nlohmann::json out = nlohmann::json::object();
  for (const auto& entry : values_) {
    std::visit([&](auto v) { out[entry.first] = v; }, entry.second);
  }
  return out;
}

void SettingsStore::set(std::string_view key, Value value) {
  const auto it = values_.find(key);
  if (it != values_.end()) it->second = value;
  else values_.emplace(std::string(key), value);
  save();
}

void SettingsStore::load() {
  std::error_code ec;
  if (!fs::exists(file_, ec)) return;  // first run: nothing saved yet

  std::ifstream in(file_, std::ios::binary);
  if (!in) {
    // Not ours to move: it may be fine and merely unreadable right now.
    log_.error("could not read settings from " + file_.string() + ": " + errnoText());
    return;
  }
  std::ostringstream text;
  text << in.rdbuf();

  const nlohmann::json doc = nlohmann::json::parse(text.str(), nullptr, false);
  if (doc.is_discarded()) {
    keepAside("not valid JSON");
    return;
  }
  if (!readFrom(doc)) {
    values_.clear();
    keepAside("unexpected contents");
  }
}

bool SettingsStore::readFrom(const nlohmann::json& doc) {
  if (!doc.is_object()) return false;
  const auto version = doc.find("version");
  if (version == doc.end() || !version->is_number_integer() || *version != kFormatVersion) return false;
  const auto ints = doc.find("ints");
  const auto floats = doc.find("floats");
  if (ints == doc.end() || !ints->is_object() || floats == doc.end() || !floats->is_object()) {
    return false;
  }
  for (const auto& [key, j] : ints->items()) {
    int v = 0;
    if (!decodeInt(j, v)) return false;
    values_.emplace(key, v);
  }
  for (const auto& [key, j] : floats->items()) {
    float v = 0;
    if (!decodeFloat(j, v)) return false;
    if (!values_.emplace(key, v).second) return false;  // a key has one type
  }
  return true;
}

void SettingsStore::keepAside(std::string_view reason) {
  const fs::path aside = asideName(file_);
  std::error_code ec;
  fs::rename(file_, aside, ec);
  if (ec) {
    log_.error("settings file " + file_.string() + " is corrupt (" + std::string(reason) +
               ") and could not be moved to " + aside.string() + ": " + ec.message() +
               "; starting with empty settings");
    return;
  }
  log_.error("settings file " + file_.string() + " is corrupt (" + std::string(reason) +
             "); kept it as " + aside.string() + " and started with empty settings");
}

// Write a sibling temp file, make it durable, then rename it over the real
// one and make the rename durable too. Readers only ever see a whole file.
void SettingsStore::save() {
  if (file_.empty()) return;

  nlohmann::json ints = nlohmann::json::object();
  nlohmann::json floats = nlohmann::json::object();
  for (const auto& [key, value] : values_) {
    if (const int* i = std::get_if<int>(&value)) ints[key] = *i;
    else floats[key] = encodeFloat(std::get<float>(value));
  }
  const nlohmann::json doc = {{"version", kFormatVersion}, {"ints", ints}, {"floats", floats}};
  const std::string data = doc.dump(2) + "\n";

  fs::path temp = file_;
  temp += ".tmp";
  const auto fail = [&](const std::string& what) {
    log_.error("could not save settings to " + file_.string() + ": " + what);
  };

  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    fail(errnoText());
    return;
  }
  const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
  const std::string writeError = written ? "" : errnoText();
  if (::close(fd) != 0 && written) {
    fail(errnoText());
    ::unlink(temp.c_str());
    return;
  }
  if (!written) {
    fail(writeError);
    ::unlink(temp.c_str());
    return;
  }
  if (::rename(temp.c_str(), file_.c_str()) != 0) {
    fail(errnoText());
    ::unlink(temp.c_str());
    return;
  }

  const fs::path dir = file_.has_parent_path() ? file_.parent_path() : fs::path(".");
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    fail("could not open folder to flush it: " + errnoText());
    return;
  }
  if (::fsync(dirFd) != 0) fail("could not flush folder: " + errnoText());
  ::close(dirFd);
}

fs::path playerDataDir() {
  const auto env = [](const char* name) -> const char* {
    const char* v = std::getenv(name);
    return (v && *v) ? v : nullptr;
  };
  fs::path dir;
  if (const char* d = env("CATSTEP_DATA_DIR")) dir = d;
  else if (const char* x = env("XDG_DATA_HOME")) dir = fs::path(x) / "catstep";
  else if (const char* h = env("HOME")) dir = fs::path(h) / ".local" / "share" / "catstep";
  else dir = fs::path(".") / "catstep";  // no home at all: keep data beside the game
  std::error_code ec;
  fs::create_directories(dir, ec);  // a failure surfaces when the store tries to save
  return dir;
}

}  // namespace cs
