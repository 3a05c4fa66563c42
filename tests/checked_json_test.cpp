// The checked JSON parse every loader uses reads plain data with a parser
// of its own and hands everything else to nlohmann's. Either way the value
// must be the one nlohmann builds, kind of number included, and a bad file
// must get nlohmann's message.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/base/checked_json.h"

namespace cs {
namespace {
namespace fs = std::filesystem;
using nlohmann::json;

// Equal values of the same kinds all the way down (json's own == calls 1,
// 1u and 1.0 equal, and a signed 0 equal to an unsigned one).
bool sameJson(const json& a, const json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if (i.key() != j.key() || !sameJson(*i, *j)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!sameJson(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float()) return a.dump() == b.dump();  // -0.0 and 0.0 apart
  return a == b;
}

// nlohmann's verdict on `text`, worded as the checked parse words it.
std::optional<json> reference(const std::string& text, std::string& problem) {
  try {
    return json::parse(text);
  } catch (const json::parse_error& e) {
    problem = "is not valid JSON (byte " + std::to_string(e.byte) + ")";
  } catch (const json::exception&) {
    problem = "is not valid JSON (a number beyond any range)";
  }
  return std::nullopt;
}

void expectAsNlohmann(const std::string& text, const std::string& what) {
  std::string expectedProblem, problem;
  const std::optional<json> expected = reference(text, expectedProblem);
  const std::optional<json> got = parseCheckedJson(text, problem);
  ASSERT_EQ(got.has_value(), expected.has_value()) << what << ": " << problem;
  if (expected)
    EXPECT_TRUE(sameJson(*got, *expected)) << what << (text.size() < 200 ? ": " + got->dump() + " vs " + expected->dump() : "");
  else EXPECT_EQ(problem, expectedProblem) << what;
}

// Every data file the game ships reads as nlohmann reads it.
TEST(CheckedJson, EveryShippedFileReadsAsNlohmannReadsIt) {
  int files = 0;
  for (const auto& entry : fs::recursive_directory_iterator(CATSTEP_ASSETS)) {
    const std::string ext = entry.path().extension().string();
    if (!entry.is_regular_file() || (ext != ".json" && ext != ".tmj" && ext != ".tsj" && ext != ".tj")) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    expectAsNlohmann(text.str(), entry.path().string());
    ++files;
  }
  EXPECT_GT(files, 50);
}

// Texts at the edges of the plain parser: what it takes must come out as
// nlohmann builds it, what it leaves must still be read (or refused) as
// nlohmann does.
TEST(CheckedJson, EdgesReadAsNlohmannReadsThem) {
  const char* const texts[] = {
      // kinds of numbers
      "0", "-0", "-0.0", "0.0", "7", "-7", "1.5", "1E5", "1e+5", "1e-5", "2.5e3",
      "18446744073709551615", "18446744073709551616", "9223372036854775807", "-9223372036854775808",
      "-9223372036854775809", "1e308", "1e309", "-1e309", "4e-320", "1e-400", "0.1", "123456789012345678901234567890",
      // keys, repeats, nesting, space
      R"({"a":1,"a":2})", R"({"a":{"b":1},"a":[2]})", "{}", "[]", " [ [ ] , { } ] ", "\t\r\n[1,\n2]\n",
      R"({"b":1,"a":2})", R"([true,false,null])",
      // strings
      R"("plain")", R"("a\"b\\c\/d\be\ff\ng\rh\ti")", R"("\u00e9\u20ac")", R"("\ud83d\ude00")", R"("\ud83d")",
      "\"caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80\"", "\"\xC0\x80\"", "\"\xED\xA0\x80\"", "\"\xF4\x90\x80\x80\"",
      "\"\xE0\x9F\xBF\"", "\"\x80\"", "\"\xC3\"", "\"a\x01\"", R"("\x")", "\xEF\xBB\xBF{}",
      // faults
      "", " ", "01", "-", "-a", "1.", ".5", "1e", "+1", "[1,]", R"({"a":1,})", R"({"a" 1})", R"({a:1})", "[1 2]",
      "tru", "nul", "[", "{", R"({"a":)", "{} x", "\"open", "[1]]", "/* c */ 1", "NaN", "Infinity",
  };
  for (const char* text : texts) expectAsNlohmann(text, std::string("text ") + text);
}

// The plain parser keeps to the size limits itself: plain text one step
// past a limit must be refused with the limit's message, and text right at
// it read as nlohmann reads it (an off-by-one here lets a file through that
// the limits are there to keep out).
TEST(CheckedJson, LimitsHoldForPlainText) {
  const auto nested = [](int levels) { return std::string(levels, '[') + std::string(levels, ']'); };
  const auto list = [](std::size_t items, char open, char close) {
    std::string text(1, open);
    for (std::size_t i = 0; i < items; ++i) {
      if (i > 0) text += ',';
      text += open == '[' ? "0" : "\"k" + std::to_string(i) + "\":0";
    }
    return text + close;
  };
  const auto string = [](std::size_t bytes) { return "\"" + std::string(bytes, 'a') + "\""; };
  const std::size_t items = DataLimits::kMaxListItems, bytes = DataLimits::kMaxStringBytes;
  const struct {
    std::string text;
    const char* refusal;  // empty: read as nlohmann reads it
  } cases[] = {
      {nested(DataLimits::kMaxDepth), ""},
      {nested(DataLimits::kMaxDepth + 1), "nested deeper than 64 levels"},
      {"{\"a\":" + nested(DataLimits::kMaxDepth - 1) + "}", ""},
      {"{\"a\":" + nested(DataLimits::kMaxDepth) + "}", "nested deeper than 64 levels"},
      {list(items, '[', ']'), ""},
      {list(items + 1, '[', ']'), "a list or object of more than 1048576 items"},
      {list(items + 1, '{', '}'), "a list or object of more than 1048576 items"},
      {string(bytes - 1), ""},
      {string(bytes), "a string longer than 1048576 bytes"},
      {"{" + string(bytes) + ":1}", "a string longer than 1048576 bytes"},
  };
  for (const auto& c : cases) {
    const std::string what = c.text.substr(0, 20) + "... (" + std::to_string(c.text.size()) + " bytes)";
    if (*c.refusal == '\0') {
      expectAsNlohmann(c.text, what);
      continue;
    }
    std::string problem;
    EXPECT_FALSE(parseCheckedJson(c.text, problem)) << what;
    EXPECT_EQ(problem, c.refusal) << what;
  }
}

// Freeing a tree from its leaves up must stop going down where data stops
// nesting: a tree built in code may be far deeper (a chain of a million
// lists here), and the rest is nlohmann's to free without recursion.
TEST(CheckedJson, FreeingATreeHoldsAnyDepth) {
  json deep = json::array();
  json* at = &deep;
  for (int i = 0; i < 1000000; ++i) at = &at->get_ref<json::array_t&>().emplace_back(json::array());
  json level = {{"layers", {{{"data", json::array({1, 2, 3})}, {"name", "Ground"}}}}, {"deep", std::move(deep)}};
  freeJsonTree(level);
  EXPECT_TRUE(level.is_object());
  EXPECT_TRUE(level.empty());
}

}  // namespace
}  // namespace cs
