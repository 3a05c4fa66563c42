#include "platform/base/log.h"

#include <cstdio>

namespace cs {

const char* Log::levelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "info";
}

void Log::add(LogLevel level, std::string_view text) {
  lines_.push_back({level, std::string(text)});
  if (echo_ && (level != LogLevel::Info || echoInfo_)) {
    std::fprintf(stderr, "[%s] %.*s\n", levelName(level), static_cast<int>(text.size()),
                 text.data());
  }
}

}  // namespace cs
