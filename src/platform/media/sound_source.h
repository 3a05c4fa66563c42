// A sound source on a scene object: one clip, played through the app's audio
// driver (silent without one).
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace cs {

class SoundSource : public Component {
 public:
  static constexpr const char* kTypeName = "SoundSource";
  static void describe(Describe<SoundSource>& d);

  std::string clip;  // file under assets/sounds/
  float volume = 1;
  bool loop = false;
  bool playOnCreate = false;

  void Play();
  void Stop();
  bool isPlaying() const;
  // How often Play was called: what a headless run can check.
  int playCount() const { return plays_; }

  void attached() override;
  // The clip must lie inside the assets folder.
  DataCheck checkData() const override;
  void created() override;
  void detached() override;

 private:
  int channel_ = -1;
  int plays_ = 0;
  bool started_ = false;
};

}  // namespace cs
