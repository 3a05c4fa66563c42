// The advertising service behind rewarded videos. The game talks to it
// through these operations only: set a listener, initialise with the game
// identifier, ask whether a placement is ready, show a placement. Outcomes
// come back as notifications to the listener, always on the main thread:
// services queue them and the engine delivers them once per frame.
#pragma once

#include <string>
#include <vector>

namespace cs {

class Engine;

// The numbers are the service's own: failed 0, skipped 1, finished 2.
enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

class AdsListener {
 public:
  virtual ~AdsListener() = default;
  virtual void onAdsReady(const std::string& placement) = 0;
  virtual void onAdsStarted(const std::string& placement) = 0;
  virtual void onAdsError(const std::string& message) = 0;
  virtual void onAdsFinished(const std::string& placement, ShowResult result) = 0;
};

class AdsService {
 public:
  virtual ~AdsService() = default;
  // One listener; null clears it.
  void setListener(AdsListener* listener) { listener_ = listener; }
  AdsListener* listener() const { return listener_; }
  virtual void initialize(const std::string& gameId) = 0;
  virtual bool isReady(const std::string& placement) const = 0;
  // Returns at once; the outcome arrives later as a finished notification.
  virtual void show(const std::string& placement) = 0;

  // Called by the engine once per frame: lets the service advance, then hands
  // queued notifications to the listener.
  void frame(Engine& engine);

 protected:
  virtual void update(Engine&) {}
  struct Note {
    enum class Kind { Ready, Started, Error, Finished } kind;
    std::string text;  // placement, or the error message
    ShowResult result = ShowResult::Failed;
  };
  void post(Note note) { queue_.push_back(std::move(note)); }

 private:
  AdsListener* listener_ = nullptr;
  std::vector<Note> queue_;
};

}  // namespace cs
