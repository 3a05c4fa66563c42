// The usage-statistics service behind the game's consent switches: device
// statistics, limiting user tracking, and the service as a whole. The game
// only flips the switches (the age question) and names events; what a
// service does with them is its own affair. The one the game ships is the
// local stand-in below: it keeps the switches and, while enabled, counts
// named events in memory. It sends nothing anywhere and writes no file.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace cs {

class UsageStatistics {
 public:
  virtual ~UsageStatistics() = default;
  virtual void setDeviceStatistics(bool on) = 0;
  virtual void setLimitUserTracking(bool on) = 0;
  virtual void setEnabled(bool on) = 0;
  virtual bool deviceStatistics() const = 0;
  virtual bool limitUserTracking() const = 0;
  virtual bool enabled() const = 0;
  // A named event (a level started ...); ignored while the service is off.
  virtual void record(std::string_view event) = 0;
};

// Switches start as a fresh install has them: statistics on, tracking not
// limited, service enabled.
class LocalUsageStatistics : public UsageStatistics {
 public:
  void setDeviceStatistics(bool on) override { device_ = on; }
  void setLimitUserTracking(bool on) override { limit_ = on; }
  void setEnabled(bool on) override { enabled_ = on; }
  bool deviceStatistics() const override { return device_; }
  bool limitUserTracking() const override { return limit_; }
  bool enabled() const override { return enabled_; }
  void record(std::string_view event) override;

  // How often `event` was recorded while enabled.
  int count(std::string_view event) const;
  const std::map<std::string, int, std::less<>>& counts() const { return counts_; }

 private:
  bool device_ = true, limit_ = false, enabled_ = true;
  std::map<std::string, int, std::less<>> counts_;
};

}  // namespace cs
