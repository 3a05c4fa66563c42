// The advertising settings of the game (assets/ads.json):
//   {"gameId": "catstep-local-0001", "comment": "..."}
#pragma once

#include <optional>
#include <string>

namespace cs {

class Assets;

struct AdsConfig {
  std::string gameId;

  // Reads assets/ads.json. A missing file gives the defaults; a broken one
  // gives nullopt and `error` naming the file and field.
  static std::optional<AdsConfig> load(const Assets& assets, std::string& error);
  // Parses the text of an ads.json (`file` names it in errors).
  static std::optional<AdsConfig> parse(const std::string& text, const std::string& file, std::string& error);
};

}  // namespace cs
