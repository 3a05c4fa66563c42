// The checked JSON parse against nlohmann's own: the same value (kinds of
// numbers included) or the same refusal, for any text.
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/checked_json.h"

namespace {

using nlohmann::json;

bool same(const json& a, const json& b) {
  if (a.type() != b.type()) return false;
  if (a.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto i = a.begin(), j = b.begin(); i != a.end(); ++i, ++j)
      if (i.key() != j.key() || !same(*i, *j)) return false;
    return true;
  }
  if (a.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!same(a[i], b[i])) return false;
    return true;
  }
  if (a.is_number_float()) return a.dump() == b.dump();
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto got = cs::parseCheckedJson(text, problem);
  // Texts past the size and nesting limits are refused before any parse.
  if (!got && problem.find("is not valid JSON") == std::string::npos) return 0;
  const json expected = json::parse(text, nullptr, false);
  if (got.has_value() == expected.is_discarded()) std::abort();
  if (got && !same(*got, expected)) std::abort();
  return 0;
}
