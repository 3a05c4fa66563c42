#include "platform/saves/player_options.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/saves/settings_store.h"

namespace cs {
namespace fs = std::filesystem;

std::map<std::string, std::vector<std::string>> PlayerOptions::defaultBindings() {
  return {{"Left", {"Left", "A"}},         {"Right", {"Right", "D"}},
          {"Up", {"Up", "W"}},             {"Down", {"Down", "S"}},
          {"Jump", {"Up", "W", "Z", "K"}}, {"Fire", {"X", "J", "Left Ctrl", "Right Ctrl"}},
          {"Pause", {"Escape"}},           {"Space", {"Space"}}};
}

void PlayerOptions::clamp() {
  masterVolume = std::clamp(masterVolume, 0.0f, 1.0f);
  musicVolume = std::clamp(musicVolume, 0.0f, 1.0f);
  effectsVolume = std::clamp(effectsVolume, 0.0f, 1.0f);
  touchSize = std::clamp(touchSize, 0.5f, 2.0f);
  touchOpacity = std::clamp(touchOpacity, 0.1f, 1.0f);
}

fs::path playerOptionsFile() { return playerDataDir() / "options.json"; }

std::vector<std::string> PlayerOptions::actionsFor(const std::string& key) const {
  std::vector<std::string> out;
  for (const auto& [action, keys] : bindings)
    if (std::find(keys.begin(), keys.end(), key) != keys.end()) out.push_back(action);
  return out;
}

PlayerOptions PlayerOptions::load(const fs::path& file, Log& log) {
  PlayerOptions o;
  std::error_code ec;
  if (!fs::exists(file, ec)) return o;
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  try {
    const nlohmann::json j = nlohmann::json::parse(text.str());
    if (!j.is_object()) throw std::runtime_error("not an object");
    if (j.contains("bindings"))
      for (const auto& [action, keys] : j.at("bindings").items()) o.bindings[action] = keys.get<std::vector<std::string>>();
    if (j.contains("volume")) {
      const auto& v = j.at("volume");
      o.masterVolume = std::clamp(v.value("master", o.masterVolume), 0.0f, 1.0f);
      o.musicVolume = std::clamp(v.value("music", o.musicVolume), 0.0f, 1.0f);
      o.effectsVolume = std::clamp(v.value("effects", o.effectsVolume), 0.0f, 1.0f);
    }
    o.fullscreen = j.value("fullscreen", o.fullscreen);
    o.integerScaling = j.value("integerScaling", o.integerScaling);
    if (j.contains("touchControls")) {
      const auto& t = j.at("touchControls");
      o.touchSize = std::clamp(t.value("size", o.touchSize), 0.5f, 2.0f);
      o.touchOpacity = std::clamp(t.value("opacity", o.touchOpacity), 0.1f, 1.0f);
    }
    o.screenShake = j.value("screenShake", o.screenShake);
    o.flashes = j.value("flashes", o.flashes);
    return o;
  } catch (const std::exception& e) {
    fs::path aside = file;
    aside += ".corrupt";
    for (int n = 1; fs::exists(aside, ec); ++n) {
      aside = file;
      aside += ".corrupt." + std::to_string(n);
    }
    fs::rename(file, aside, ec);
    log.error("options file " + file.string() + " is corrupt (" + e.what() + "); kept it as " + aside.string() +
              " and started with default options");
    return PlayerOptions{};
  }
}

bool PlayerOptions::save(const fs::path& file, Log& log) const {
  const nlohmann::json j = {
      {"bindings", bindings},
      {"volume", {{"master", masterVolume}, {"music", musicVolume}, {"effects", effectsVolume}}},
      {"fullscreen", fullscreen},
      {"integerScaling", integerScaling},
      {"touchControls", {{"size", touchSize}, {"opacity", touchOpacity}}},
      {"screenShake", screenShake},
      {"flashes", flashes}};
  const std::string data = j.dump(2) + "\n";
  std::error_code ec;
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  fs::path temp = file;
  temp += ".tmp";
  // Write a sibling, flush it, rename over: readers see a whole file.
  const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  bool ok = fd >= 0;
  for (size_t done = 0; ok && done < data.size();) {
    const ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  if (fd >= 0) ok = ::close(fd) == 0 && ok;
  ok = ok && ::rename(temp.c_str(), file.c_str()) == 0;
  if (!ok) {
    ::unlink(temp.c_str());
    log.error("could not save options to " + file.string());
    return false;
  }
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd >= 0) {
    ::fsync(dirFd);
    ::close(dirFd);
  }
  return true;
}

}  // namespace cs
