#include "platform/base/checked_json.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

namespace cs {

using nlohmann::json;

namespace {

// Closes a descriptor on every way out.
struct Fd {
  int fd;
  ~Fd() {
    if (fd >= 0) ::close(fd);
  }
};

// One pass over the text before nlohmann builds anything: nesting depth,
// string lengths and list lengths (one level at a time) stay within limits.
// Strings are skipped with their escapes; the parser checks the rest.
bool withinLimits(std::string_view text, std::string& problem) {
  std::vector<std::size_t> items;  // items counted in each open list/object
  bool inString = false;
  std::size_t stringStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') {
        inString = false;
        if (i - stringStart > DataLimits::kMaxStringBytes) {
          problem = "a string longer than " + std::to_string(DataLimits::kMaxStringBytes) + " bytes";
          return false;
        }
      }
      continue;
    }
    switch (c) {
      case '"':
        inString = true;
        stringStart = i;
        break;
      case '[':
      case '{':
        if (items.size() >= static_cast<std::size_t>(DataLimits::kMaxDepth)) {
          problem = "nested deeper than " + std::to_string(DataLimits::kMaxDepth) + " levels";
          return false;
        }
        items.push_back(0);
        break;
      case ']':
      case '}':
        if (!items.empty()) items.pop_back();
        break;
      case ',':
        if (!items.empty() && ++items.back() >= DataLimits::kMaxListItems) {
          problem = "a list or object of more than " + std::to_string(DataLimits::kMaxListItems) + " items";
          return false;
        }
        break;
      default:
        break;
    }
  }
  return true;
}

// A parser for the JSON the game's own files hold, several times faster
// than nlohmann's (whose lexer keeps every byte of every token for its
// error messages). It builds the same value nlohmann builds (a repeated
// key keeps its last value, whole numbers stay signed or unsigned as
// written) and gives up, returning false, on anything it does not take in
// the same way: an error, a backslash-u escape, a number beyond 64 bits or a
// double's range, or text beyond the limits withinLimits checks (the same
// depth, string and list limits, counted the same way). The caller then
// checks the limits and parses again with nlohmann, so every message for bad
// data is the one it always was.
class PlainJson {
 public:
  explicit PlainJson(std::string_view text) : p_(text.data()), end_(text.data() + text.size()) {}

  bool parse(json& out) {
    if (!value(out)) return false;
    skipSpace();
    return p_ == end_;
  }

 private:
  void skipSpace() {
    while (p_ != end_ && (*p_ == ' ' || *p_ == '\n' || *p_ == '\r' || *p_ == '\t')) ++p_;
  }
  bool literal(std::string_view word) {
    if (static_cast<std::size_t>(end_ - p_) < word.size() || std::string_view(p_, word.size()) != word) return false;
    p_ += word.size();
    return true;
  }
  bool value(json& out) {
    skipSpace();
    if (p_ == end_) return false;
    switch (*p_) {
      case '{': return object(out);
      case '[': return list(out);
      case '"': {
        std::string s;
        if (!string(s)) return false;
        out = std::move(s);
        return true;
      }
      case 't': out = true; return literal("true");
      case 'f': out = false; return literal("false");
      case 'n': out = nullptr; return literal("null");
      default: return number(out);
    }
  }
  // Opens a list or object: false past the nesting limit.
  bool deeper() { return depth_++ < DataLimits::kMaxDepth; }
  // Another item after a comma: false when a list or object gets too long.
  static bool another(std::size_t& commas) { return ++commas < DataLimits::kMaxListItems; }

  bool object(json& out) {
    ++p_;  // '{'
    if (!deeper()) return false;
    out = json::object();
    json::object_t& members = out.get_ref<json::object_t&>();
    skipSpace();
    if (p_ != end_ && *p_ == '}') {
      ++p_;
      --depth_;
      return true;
    }
    std::string key;
    std::size_t commas = 0;
    for (;;) {
      skipSpace();
      if (p_ == end_ || *p_ != '"' || !string(key)) return false;
      skipSpace();
      if (p_ == end_ || *p_ != ':') return false;
      ++p_;
      if (!value(members[key])) return false;
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == '}') {
        ++p_;
        --depth_;
        return true;
      }
      if (*p_++ != ',' || !another(commas)) return false;
    }
  }
  bool list(json& out) {
    ++p_;  // '['
    if (!deeper()) return false;
    out = json::array();
    json::array_t& items = out.get_ref<json::array_t&>();
    skipSpace();
    if (p_ != end_ && *p_ == ']') {
      ++p_;
      --depth_;
      return true;
    }
    std::size_t commas = 0;
    for (;;) {
      if (!value(items.emplace_back())) return false;
      skipSpace();
      if (p_ == end_) return false;
      if (*p_ == ']') {
        ++p_;
        --depth_;
        return true;
      }
      if (*p_++ != ',' || !another(commas)) return false;
    }
  }
  // Continuation bytes of a well-formed UTF-8 sequence, as nlohmann checks
  // them (no overlong forms, no surrogates, nothing beyond U+10FFFF).
  bool utf8(unsigned char lead) {
    unsigned char lo = 0x80, hi = 0xBF;
    int more = 0;
    if (lead >= 0xC2 && lead <= 0xDF) more = 1;
    else if (lead == 0xE0) more = 2, lo = 0xA0;
    else if (lead == 0xED) more = 2, hi = 0x9F;
    else if (lead >= 0xE1 && lead <= 0xEF) more = 2;
    else if (lead == 0xF0) more = 3, lo = 0x90;
    else if (lead == 0xF4) more = 3, hi = 0x8F;
    else if (lead >= 0xF1 && lead <= 0xF3) more = 3;
    else return false;
    for (int i = 0; i < more; ++i, lo = 0x80, hi = 0xBF) {
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_++);
      if (c < lo || c > hi) return false;
    }
    return true;
  }
  bool string(std::string& out) {
    const char* quote = p_++;
    out.clear();
    for (;;) {
      const char* run = p_;
      while (p_ != end_ && *p_ != '"' && *p_ != '\\' && static_cast<unsigned char>(*p_) >= 0x20 &&
             static_cast<unsigned char>(*p_) < 0x80)
        ++p_;
      out.append(run, static_cast<std::size_t>(p_ - run));
      if (p_ == end_) return false;
      const auto c = static_cast<unsigned char>(*p_);
      if (c == '"') {
        if (static_cast<std::size_t>(p_ - quote) > DataLimits::kMaxStringBytes) return false;
        ++p_;
        return true;
      }
      if (c < 0x20) return false;
      if (c >= 0x80) {
        const char* start = p_++;
        if (!utf8(c)) return false;
        out.append(start, static_cast<std::size_t>(p_ - start));
        continue;
      }
      // A backslash.
      if (++p_ == end_) return false;
      switch (*p_++) {
        case '"': out += '"'; break;
        case '\\': out += '\\'; break;
        case '/': out += '/'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        default: return false;  // backslash-u and anything else: nlohmann's turn
      }
    }
  }
  static bool digit(char c) { return c >= '0' && c <= '9'; }
  bool number(json& out) {
    // -?(0|[1-9][0-9]*)(.[0-9]+)?([eE][+-]?[0-9]+)?
    const char* start = p_;
    if (*p_ == '-') ++p_;
    if (p_ == end_ || !digit(*p_)) return false;
    if (*p_++ != '0')
      while (p_ != end_ && digit(*p_)) ++p_;
    bool whole = true;
    if (p_ != end_ && *p_ == '.') {
      whole = false;
      if (++p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    if (p_ != end_ && (*p_ == 'e' || *p_ == 'E')) {
      whole = false;
      if (++p_ != end_ && (*p_ == '+' || *p_ == '-')) ++p_;
      if (p_ == end_ || !digit(*p_)) return false;
      while (p_ != end_ && digit(*p_)) ++p_;
    }
    if (whole) {
      if (*start == '-') {
        std::int64_t v = 0;
        const auto r = std::from_chars(start, p_, v);
        if (r.ec != std::errc() || r.ptr != p_) return false;
        out = v;
      } else {
        std::uint64_t v = 0;
        const auto r = std::from_chars(start, p_, v);
        if (r.ec != std::errc() || r.ptr != p_) return false;
        out = v;
      }
      return true;
    }
    double v = 0;
    const auto r = std::from_chars(start, p_, v);
    if (r.ec != std::errc() || r.ptr != p_ || !std::isfinite(v)) return false;
    out = v;
    return true;
  }

  const char* p_;
  const char* end_;
  int depth_ = 0;  // lists and objects open
};

std::string quoteJson(std::string_view s) {
  json j = std::string(s);
  return safeDump(j);
}

}  // namespace

std::string openProblem(int error) {
  return error == ENOENT ? "does not exist" : std::string("cannot be read: ") + std::strerror(error);
}

bool readRegularFile(const std::filesystem::path& path, std::string& text, std::string& problem) {
  // O_NONBLOCK: opening a FIFO must not wait for a writer.
  Fd f{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
  if (f.fd < 0) {
    problem = openProblem(errno);
    return false;
  }
  return readOpenFile(f.fd, text, problem);
}

bool readOpenFile(int fd, std::string& text, std::string& problem) {
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    problem = S_ISDIR(st.st_mode) ? "is a folder, not a file" : "is not a regular file";
    return false;
  }
  if (static_cast<unsigned long long>(st.st_size) > DataLimits::kMaxFileBytes) {
    problem = "is larger than " + std::to_string(DataLimits::kMaxFileBytes >> 20) + " MiB";
    return false;
  }
  // Read straight into the text, asking for one byte more than the file
  // holds: a regular file's read that comes back short has met its end, so
  // no second read is needed to see it. A file that grew meanwhile is read
  // on, up to the limit.
  const std::size_t expected = static_cast<std::size_t>(st.st_size);
  text.assign(expected + 1, '\0');
  std::size_t size = 0;
  for (;;) {
    if (size == text.size()) {
      if (size > DataLimits::kMaxFileBytes) {
        problem = "is larger than " + std::to_string(DataLimits::kMaxFileBytes >> 20) + " MiB";
        return false;
      }
      text.resize(std::min(size * 2, DataLimits::kMaxFileBytes + 1));
    }
    const std::size_t asked = text.size() - size;
    const ssize_t n = ::read(fd, text.data() + size, asked);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      problem = std::string("cannot be read: ") + std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    size += static_cast<std::size_t>(n);
    if (size > DataLimits::kMaxFileBytes) {
      problem = "is larger than " + std::to_string(DataLimits::kMaxFileBytes >> 20) + " MiB";
      return false;
    }
    if (size == expected && static_cast<std::size_t>(n) < asked) break;
  }
  text.resize(size);
  return true;
}

std::optional<json> parseCheckedJson(std::string_view text, std::string& problem) {
  // The plain parser keeps to the same limits itself; only text it does not
  // take needs the separate pass before nlohmann builds anything.
  if (json fast; PlainJson(text).parse(fast)) return fast;
  if (!withinLimits(text, problem)) return std::nullopt;
  json j = json::parse(text.begin(), text.end(), nullptr, false);
  if (j.is_discarded()) {
    // Say where: the parser's own message, without throwing.
    try {
      const json again = json::parse(text.begin(), text.end());
      problem = "is not valid JSON";
    } catch (const json::parse_error& e) {
      problem = "is not valid JSON (byte " + std::to_string(e.byte) + ")";
    } catch (const json::exception&) {
      problem = "is not valid JSON (a number beyond any range)";
    }
    return std::nullopt;
  }
  return j;
}

std::optional<json> readCheckedJson(const std::filesystem::path& path, const std::string& shown,
                                    std::string& error) {
  std::string text, problem;
  if (!readRegularFile(path, text, problem)) {
    error = shown + ": " + problem;
    return std::nullopt;
  }
  auto j = parseCheckedJson(text, problem);
  if (!j) error = shown + ": " + problem;
  return j;
}

namespace {

void freeBelow(json& j, int depth) {
  if (depth >= DataLimits::kMaxDepth) return;
  if (j.is_array()) {
    json::array_t& items = j.get_ref<json::array_t&>();
    for (json& item : items)
      if (item.is_structured()) freeBelow(item, depth + 1);
    items.clear();
  } else if (j.is_object()) {
    json::object_t& members = j.get_ref<json::object_t&>();
    for (auto& member : members)
      if (member.second.is_structured()) freeBelow(member.second, depth + 1);
    members.clear();
  }
}

}  // namespace

void freeJsonTree(json& j) { freeBelow(j, 0); }

std::string safeDump(const json& j, int indent) { return j.dump(indent, ' ', false, json::error_handler_t::replace); }

std::string numberProblem(const json& v, double min, double max) {
  if (!v.is_number()) return "expects a number";
  const double d = v.get<double>();
  if (!std::isfinite(d) || d < min || d > max) {
    json lo = min, hi = max;
    return "expects a number from " + lo.dump() + " to " + hi.dump();
  }
  return "";
}

std::string nameList(std::initializer_list<std::string_view> names) {
  std::string out;
  std::size_t i = 0;
  for (std::string_view n : names) {
    if (i > 0) out += i + 1 == names.size() ? " or " : ", ";
    out += "\"" + std::string(n) + "\"";
    ++i;
  }
  return out;
}

bool DataReader::fail(std::string_view field, const std::string& what) const {
  if (error_.empty()) {
    error_ = file_;
    if (!object_.empty()) error_ += ": " + object_;
    if (!field.empty()) error_ += ": " + std::string(field);
    error_ += ": " + what;
  }
  return false;
}

bool DataReader::isObject(const json& j, std::string_view field) const {
  return j.is_object() || fail(field, "expects an object {...}");
}

bool DataReader::isList(const json& j, std::string_view field) const {
  return j.is_array() || fail(field, "expects a list [...]");
}

bool DataReader::keys(const json& j, std::string_view field, std::initializer_list<std::string_view> known) const {
  if (!isObject(j, field)) return false;
  for (auto it = j.begin(); it != j.end(); ++it) {
    bool found = false;
    for (std::string_view k : known) found = found || k == it.key();
    if (!found) {
      return fail(field, "unknown key " + quoteJson(it.key()) + " (expects " + nameList(known) + ")");
    }
  }
  return true;
}

bool DataReader::value(const json& v, std::string_view field, bool& out) const {
  if (!v.is_boolean()) return fail(field, "expects true or false");
  out = v.get<bool>();
  return true;
}

bool DataReader::value(const json& v, std::string_view field, int& out, long long min, long long max) const {
  const bool whole = v.is_number_integer() || (v.is_number_float() && std::isfinite(v.get<double>()) &&
                                               std::floor(v.get<double>()) == v.get<double>());
  if (!whole) return fail(field, "expects a whole number");
  const double d = v.get<double>();
  if (d < static_cast<double>(min) || d > static_cast<double>(max))
    return fail(field, "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  if (v.is_number_unsigned()) {
    const auto u = v.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(max))
      return fail(field, "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<int>(u);
  } else if (v.is_number_integer()) {
    const auto i = v.get<long long>();
    if (i < min || i > max)
      return fail(field, "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max));
    out = static_cast<int>(i);
  } else {
    out = static_cast<int>(d);
  }
  return true;
}

bool DataReader::value(const json& v, std::string_view field, double& out, double min, double max) const {
  if (std::string p = numberProblem(v, min, max); !p.empty()) return fail(field, p);
  out = v.get<double>();
  return true;
}

bool DataReader::value(const json& v, std::string_view field, float& out, double min, double max) const {
  double d = 0;
  if (!value(v, field, d, min, max)) return false;
  out = static_cast<float>(d);
  return true;
}

bool DataReader::value(const json& v, std::string_view field, std::string& out) const {
  if (!v.is_string()) return fail(field, "expects a string");
  out = v.get<std::string>();
  return true;
}

bool DataReader::choice(const json& v, std::string_view field, std::string& out,
                        std::initializer_list<std::string_view> names) const {
  if (!v.is_string()) return fail(field, "expects one of " + nameList(names));
  const std::string& s = v.get_ref<const std::string&>();
  for (std::string_view n : names)
    if (n == s) {
      out = s;
      return true;
    }
  return fail(field, quoteJson(s) + " is not one of " + nameList(names));
}

bool DataReader::getChoice(const json& obj, std::string_view key, std::string& out,
                           std::initializer_list<std::string_view> names, bool required) const {
  if (!obj.is_object()) return fail(key, "belongs to an object, which this is not");
  const auto it = obj.find(key);
  if (it == obj.end()) return required ? fail(key, "is missing") : true;
  return choice(*it, key, out, names);
}

}  // namespace cs
