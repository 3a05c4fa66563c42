// The run's message log. The engine owns one per run and hands it to whoever
// needs to report something; tests read the lines back instead of scraping
// stderr.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace cs {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  void info(std::string_view text) { add(LogLevel::Info, text); }
  void warning(std::string_view text) { add(LogLevel::Warning, text); }
  void error(std::string_view text) { add(LogLevel::Error, text); }

  // Every line since construction or the last clear(), oldest first.
  const std::vector<LogLine>& lines() const { return lines_; }
  void clear() { lines_.clear(); }

  // When on, each new warning and error is also written to stderr as
  // "[level] text"; information lines too only with setEchoInfo.
  void setEcho(bool echo) { echo_ = echo; }
  void setEchoInfo(bool echo) { echoInfo_ = echo; }

  static const char* levelName(LogLevel level);

 private:
  void add(LogLevel level, std::string_view text);

  std::vector<LogLine> lines_;
  bool echo_ = false;
  bool echoInfo_ = false;
};

}  // namespace cs
