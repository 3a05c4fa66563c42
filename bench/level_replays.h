// Every level of the scene list that has a committed replay
// (tests/replays/levelN.json), played a little past its last event.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

// Pairs the scenes whose name starts with "Level" with their replay files and works out how long
// to play each. The files are read anew on every call; an unreadable scene list gives an empty
// result, an unreadable replay leaves out just that level.
struct LevelReplay {
  std::string scene;
  std::string replayFile;
  double seconds = 0;
};

inline std::vector<LevelReplay> levelReplays() {
  constexpr double kAfterLastEvent = 3;
  std::vector<LevelReplay> out;
  std::ifstream list(std::string(CATSTEP_ASSETS) + "/scenes.json");
  const nlohmann::json scenes = nlohmann::json::parse(list, nullptr, false);
  if (!scenes.is_array()) return out;
  for (const nlohmann::json& s : scenes) {
    const std::string name = s.value("name", "");
    if (name.rfind("Level", 0) != 0) continue;
    std::string file = name;
    // "Level3" is looked up as level3.json.
    file[0] = 'l';
    const std::string replay = std::string(CATSTEP_REPLAYS) + "/" + file + ".json";
    std::ifstream in(replay);
    const nlohmann::json events = nlohmann::json::parse(in, nullptr, false);
    if (!events.is_array()) continue;
    // The largest time counts, whatever the order of the events: times 8 and 1.5 give 11 seconds,
    // no times give 3.
    double last = 0;
    for (const nlohmann::json& e : events)
      if (e.contains("t") && e["t"].is_number()) last = std::max(last, e["t"].get<double>());
    out.push_back({name, replay, last + kAfterLastEvent});
  }
  return out;
}
