// Reading JSON files of the assets folder, for engine code that parses them
// (scenes, templates, settings); behaviours never include this header.
#pragma once

#include <optional>
#include <string>

#include "platform/core/data_json.h"
#include "platform/scenes/assets.h"

namespace cs {

// Reads and parses a JSON file under the assets folder (checked: a regular
// file, size and nesting bounded; see checked_json.h).
std::optional<json> readAssetJson(const Assets& assets, const std::string& relativePath, std::string& error);

}  // namespace cs
