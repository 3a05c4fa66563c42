// Sound through SDL_mixer: clips from assets/sounds/ loaded once and cached
// by name, effects on mixer channels, volumes from the player's options
// (master times effects). Music streams from assets/music/ (then
// assets/sounds/) at master times music. Every clip name goes through the
// assets' confined resolver: only regular files inside the folder are
// opened. Headless runs and tests install no driver.
#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <filesystem>
#include <map>
#include <string>

#include "platform/core/services.h"

namespace cs {

class Assets;
class Log;

class SdlAudioDriver : public AudioDriver {
 public:
  // Opens the mixer; ok() is false (and the game silent) when that fails.
  SdlAudioDriver(const Assets& assets, Log& log);
  ~SdlAudioDriver() override;
  bool ok() const { return open_; }
  void setVolumes(float master, float music, float effects);

  int play(const std::string& clip, float volume, bool loop) override;
  void stop(int channel) override;
  bool playing(int channel) const override;
  void playMusic(const std::string& file, bool loop) override;
  void stopMusic() override;
  bool musicPlaying() const override;

 private:
  Mix_Chunk* chunk(const std::string& clip);
  const Assets& assets_;
  Log& log_;
  bool open_ = false;
  float master_ = 1, music_ = 0.8f, effects_ = 1;
  std::map<std::string, Mix_Chunk*> chunks_;
  Mix_Music* track_ = nullptr;
};

}  // namespace cs
