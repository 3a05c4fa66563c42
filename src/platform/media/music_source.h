// The scene's music: one track streamed through the app's audio driver
// (silent without one). Only one track plays at a time, so a second music
// source that plays replaces the first one's track.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace cs {

class MusicSource : public Component {
 public:
  static constexpr const char* kTypeName = "MusicSource";
  static void describe(Describe<MusicSource>& d);

  std::string clip;  // file under assets/music/ (or assets/sounds/)
  bool loop = true;
  bool playOnCreate = true;

  // Plays the track; a track the previous scene left playing with the same
  // clip goes on without a restart.
  void Play();
  // Plays the track from its beginning, whatever plays now.
  void Restart();
  void Stop();
  // Whether this source's track is the one playing now.
  bool isPlaying() const;
  // How often Play was called: what a headless run can check.
  int playCount() const { return plays_; }

  void created() override;
  // The clip must lie inside the assets folder.
  DataCheck checkData() const override;
  void detached() override;

 private:
  int plays_ = 0;
};

class Services;
// An audio driver installed after the scene began (the window opens after
// the first scene loaded) starts the track the scene asked for.
void startMusicOnNewDriver(Services& services);

}  // namespace cs
