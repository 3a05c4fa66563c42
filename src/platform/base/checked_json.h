// Reading data the game did not write itself (levels, mods, saves, replays):
// files opened without blocking or following them out of their folder, JSON
// parsed with its size and nesting bounded, and values read with their type
// and range checked. A failure is one line naming the file, the object and
// the field; nothing here throws. For loaders only: game behaviours never
// include this header.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace cs {

// Limits on any data file (docs/data-formats.md, "Limits").
struct DataLimits {
  static constexpr std::size_t kMaxFileBytes = 32u << 20;   // 32 MiB
  static constexpr int kMaxDepth = 64;                      // nested lists and objects
  static constexpr std::size_t kMaxStringBytes = 1u << 20;  // one string
  static constexpr std::size_t kMaxListItems = 1u << 20;    // one list or object
  // Every number in data lies within +-kMaxNumber: far beyond any level,
  // and small enough that physics never meets an infinity.
  static constexpr double kMaxNumber = 1e9;
};

// Reads a whole regular file. A directory, FIFO or device is refused at once
// (never waited on), as is a file over kMaxFileBytes. False with `problem`.
bool readRegularFile(const std::filesystem::path& path, std::string& text, std::string& problem);
// readRegularFile's second half, for a file the caller opened (O_NONBLOCK)
// and closes itself.
bool readOpenFile(int fd, std::string& text, std::string& problem);
// readRegularFile's words for an open that failed with errno `error`.
std::string openProblem(int error);

// Parses JSON text, refusing nesting deeper than kMaxDepth, strings over
// kMaxStringBytes and lists over kMaxListItems before building anything.
std::optional<nlohmann::json> parseCheckedJson(std::string_view text, std::string& problem);

// Both: `error` is "SHOWN: problem" (SHOWN names the file for the reader).
std::optional<nlohmann::json> readCheckedJson(const std::filesystem::path& path, const std::string& shown,
                                              std::string& error);

// Frees the lists and objects of `j` from its leaves up, leaving `j` an
// empty list or object. nlohmann frees a tree by first moving every value
// in it onto a list of its own, so that no tree is too deep for the stack;
// for a level's thousands of tile ids that move costs as much as reading
// them. Below kMaxDepth levels the rest is left to nlohmann's own way.
void freeJsonTree(nlohmann::json& j);

// JSON text of `j` for logs and dumps: bytes that are not UTF-8 become
// U+FFFD instead of aborting the write.
std::string safeDump(const nlohmann::json& j, int indent = -1);

// Reads values of one file, keeping the first failure as
// "FILE: OBJECT: FIELD: what" (parts left empty are skipped). Copies made by
// at() share the failure, so nested readers report into one message.
class DataReader {
 public:
  DataReader(std::string file, std::string& error, std::string object = {})
      : file_(std::move(file)), object_(std::move(object)), error_(error) {}

  // The same file, about another object ("object \"Hero\"", "frame \"idle\"").
  DataReader at(std::string object) const { return DataReader(file_, error_, std::move(object)); }
  const std::string& file() const { return file_; }
  bool ok() const { return error_.empty(); }
  const std::string& error() const { return error_; }

  // Records a failure (only the first is kept); always false.
  bool fail(std::string_view field, const std::string& what) const;

  // `j` must be an object whose every key is one of `known`.
  bool keys(const nlohmann::json& j, std::string_view field, std::initializer_list<std::string_view> known) const;
  bool isObject(const nlohmann::json& j, std::string_view field) const;
  bool isList(const nlohmann::json& j, std::string_view field) const;

  // Reads one value of a checked type; false (with the failure kept) when it
  // is mistyped or out of range. Numbers must be finite.
  bool value(const nlohmann::json& v, std::string_view field, bool& out) const;
  bool value(const nlohmann::json& v, std::string_view field, int& out, long long min = -(1ll << 31) + 1,
             long long max = (1ll << 31) - 1) const;
  bool value(const nlohmann::json& v, std::string_view field, float& out, double min = -DataLimits::kMaxNumber,
             double max = DataLimits::kMaxNumber) const;
  bool value(const nlohmann::json& v, std::string_view field, double& out, double min = -DataLimits::kMaxNumber,
             double max = DataLimits::kMaxNumber) const;
  bool value(const nlohmann::json& v, std::string_view field, std::string& out) const;
  // A string that must be one of `names`.
  bool choice(const nlohmann::json& v, std::string_view field, std::string& out,
              std::initializer_list<std::string_view> names) const;

  // obj[key] read as above when present; a missing key leaves `out` as it
  // is unless `required`. `obj` must be an object.
  template <class T, class... Range>
  bool get(const nlohmann::json& obj, std::string_view key, T& out, bool required, Range... range) const {
    if (!obj.is_object()) return fail(key, "belongs to an object, which this is not");
    const auto it = obj.find(key);
    if (it == obj.end()) return required ? fail(key, "is missing") : true;
    return value(*it, key, out, range...);
  }
  bool getChoice(const nlohmann::json& obj, std::string_view key, std::string& out,
                 std::initializer_list<std::string_view> names, bool required = false) const;

 private:
  std::string file_;
  std::string object_;
  std::string& error_;
};

// Why `v` is not a finite number within [min, max] ("" when it is one).
std::string numberProblem(const nlohmann::json& v, double min = -DataLimits::kMaxNumber,
                          double max = DataLimits::kMaxNumber);

// Joins names as "\"a\", \"b\" or \"c\"" for error messages.
std::string nameList(std::initializer_list<std::string_view> names);

}  // namespace cs
