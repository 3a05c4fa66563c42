// Services the engine hands to built-in components. The engine starts with
// none: each driver installs its own (headless_services.h for runs without
// a window, window_services.h for the game), and tests swap in theirs.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"

namespace cs {

class Engine;
class AnimationController;
class ParticleEffect;
class Camera;
class CameraRig;
class AdsService;
class MusicSource;
class UsageStatistics;
class LiveOptions;

// Plays sound clips; the app's SDL_mixer driver, or nothing when headless.
class AudioDriver {
 public:
  virtual ~AudioDriver() = default;
  // Returns a channel id (negative when it could not play).
  virtual int play(const std::string& clip, float volume, bool loop) = 0;
  virtual void stop(int channel) = 0;
  virtual bool playing(int channel) const = 0;
  // One music track at a time, streamed from a file under assets/music/ (or
  // assets/sounds/); a new track replaces the one playing.
  virtual void playMusic(const std::string& /*file*/, bool /*loop*/) {}
  virtual void stopMusic() {}
  virtual bool musicPlaying() const { return false; }
};

// An engine system: after the button bindings the ads service's
// notifications, late in the frame the animators and particles, after the
// frame the music hand-over.
class Services : public EngineSystem {
 public:
  explicit Services(Engine& engine) : engine_(engine) {}

  SystemPhases phases() const override {
    return phaseSet(SystemPhase::AfterInput, SystemPhase::LateFrame, SystemPhase::AfterFrame);
  }
  void afterInput() override { updateAds(); }
  void lateFrame(double gameDelta, double /*realDelta*/) override { updateAnimators(gameDelta); }
  void afterFrame() override { settleMusic(); }

  AudioDriver* audio = nullptr;  // null: silent
  // The music source whose track plays (one at a time).
  const MusicSource* music = nullptr;
  // Rewarded videos (kept alive by adsOwner); null: none.
  AdsService* ads = nullptr;
  std::shared_ptr<AdsService> adsOwner;

  // Usage statistics behind the consent switches, and the player's options
  // as they are now (null until a driver installs them).
  UsageStatistics* stats = nullptr;
  std::shared_ptr<UsageStatistics> statsOwner;
  LiveOptions* options = nullptr;
  std::shared_ptr<LiveOptions> optionsOwner;
  void setAds(std::shared_ptr<AdsService> s) {
    adsOwner = std::move(s);
    ads = adsOwner.get();
  }
  void setStats(std::shared_ptr<UsageStatistics> s) {
    statsOwner = std::move(s);
    stats = statsOwner.get();
  }
  void setOptions(std::shared_ptr<LiveOptions> o) {
    optionsOwner = std::move(o);
    options = optionsOwner.get();
  }
  // Lets the ads service advance and hands its notifications to the game
  // (once per frame, after the button bindings; defined with the service).
  void updateAds();

  // A music track whose source went away (a scene change) keeps playing
  // until the end of the frame: a source of the next scene that plays the
  // same clip takes it over without a restart; otherwise it stops then.
  std::string musicHandedOver;
  bool musicHandedOverLoops = false;
  void settleMusic() {
    if (musicHandedOver.empty()) return;
    musicHandedOver.clear();
    if (!music && audio) audio->stopMusic();
  }

  // The app reports that the window lost focus; game code polls the count.
  void reportFocusLost() { ++focusLosses_; }
  int focusLosses() const { return focusLosses_; }

  // Animation controllers and particle effects advance after the frame
  // entries, in creation order. Adding and removing an animator costs the
  // same however many there are; one added during the pass waits for the
  // next frame, one removed during it is skipped.
  void addAnimator(AnimationController* a);
  void removeAnimator(AnimationController* a);
  void addParticles(ParticleEffect* p);
  void removeParticles(ParticleEffect* p);
  void updateAnimators(double dt);
  // Closed up first: a removed effect leaves a hole until the list is next
  // walked, so a scene of many leaving at once costs each the same.
  const std::vector<ParticleEffect*>& particleEffects() {
    compactParticles();
    return particles_;
  }

  // Cameras and camera rigs in creation order, so that per-frame lookups
  // need not search every object.
  void addCamera(Camera* c) { cameras_.push_back(c); }
  void removeCamera(Camera* c) { std::erase(cameras_, c); }
  const std::vector<Camera*>& cameras() const { return cameras_; }
  void addRig(CameraRig* r) { rigs_.push_back(r); }
  void removeRig(CameraRig* r) { std::erase(rigs_, r); }
  const std::vector<CameraRig*>& rigs() const { return rigs_; }

 private:
  Engine& engine_;
  int focusLosses_ = 0;
  void compactAnimators();
  void compactParticles();
  std::vector<AnimationController*> animators_;  // null: removed, closed up by the next pass
  size_t animatorHoles_ = 0;
  bool updatingAnimators_ = false;
  std::vector<ParticleEffect*> particles_;  // null: removed, closed up before the next walk
  size_t particleHoles_ = 0;
  std::vector<Camera*> cameras_;
  std::vector<CameraRig*> rigs_;
};

}  // namespace cs
