// Tiled's XML files (.tmx maps, .tsx tilesets, .tx object templates) read
// into the same JSON shape Tiled writes for .tmj, .tsj and .tj, so the rest
// of the importer reads one form only.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

namespace cs::tiled {

// Converts the text of a .tmx, .tsx or .tx file. On failure returns nullopt
// and sets `problem` to what is wrong (without the file name).
std::optional<nlohmann::json> tiledXmlToJson(const std::string& text, std::string& problem);

// Reads a Tiled file from disk: .tmx, .tsx and .tx as XML, anything else
// (.tmj, .tsj, .tj) as JSON. Errors start with the path.
std::optional<nlohmann::json> readTiledFile(const std::string& path, std::string& error);

// readTiledFile for the text of the file at `path`, already read.
std::optional<nlohmann::json> parseTiledText(const std::string& path, const std::string& text, std::string& error);

// Whether a file name is one of Tiled's XML formats (.tmx, .tsx, .tx).
bool isTiledXml(const std::string& fileName);

// Whether a file name is any map Tiled saves (.tmx or .tmj).
bool isTiledMap(const std::string& fileName);

}  // namespace cs::tiled
