// Reading and sealing the JSON documents of the save files, for the saves
// room's own sources (the headers the game includes stay free of JSON).
#pragma once

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/saves/save_file.h"

namespace cs {

// The text a checksum covers: the document without its checksum, compact,
// keys sorted (as nlohmann writes objects), so it reads back identically.
std::string checkedPayload(nlohmann::json doc);

// Reads a save file as one JSON document: Missing when there is no file,
// Unreadable when it cannot be read (why says so), Damaged when it is not
// valid JSON, else Good with the document in doc.
SaveRead readSaveDocument(const std::filesystem::path& path, nlohmann::json& doc, std::string& why);

}  // namespace cs
