/*
 * Loads the advertising settings into an AdsConfig: load reads the asset file, parse takes text,
 * and both hand the parsed JSON to fromJson.
 */
#include "platform/ads/ads_config.h"

#include <filesystem>

#include "platform/scenes/asset_json.h"
#include "platform/base/checked_json.h"
#include "platform/scenes/assets.h"

namespace cs {

namespace {

std::optional<AdsConfig> fromJson(const nlohmann::json& j, const std::string& file, std::string& error) {
  AdsConfig config;
  const DataReader in(file, error);
  if (!in.keys(j, "", {"gameId", "comment"}) || !in.get(j, "gameId", config.gameId, false)) return std::nullopt;
  return config;
}

}  // namespace

std::optional<AdsConfig> AdsConfig::load(const Assets& assets, std::string& error) {
  const std::string file = (assets.root() / "ads.json").string();
  std::error_code ec;
  // The error_code overload returns false instead of throwing, so a failed lookup also yields the
  // defaults.
  if (!std::filesystem::exists(assets.root() / "ads.json", ec)) return AdsConfig{};
  const auto j = readAssetJson(assets, "ads.json", error);
  if (!j) return std::nullopt;
  return fromJson(*j, file, error);
}

std::optional<AdsConfig> AdsConfig::parse(const std::string& text, const std::string& file, std::string& error) {
  std::string problem;
  const auto j = parseCheckedJson(text, problem);
  if (!j) {
    // The parser is given only the text, so the file name is put in front here.
    error = file + ": " + problem;
    return std::nullopt;
  }
  return fromJson(*j, file, error);
}

}  // namespace cs
