/*
 * Plays one clip through the audio driver and keeps the channel the driver returned, which Stop
 * and isPlaying use later; a channel below 0 means there is nothing to stop.
 */
#include "platform/media/sound_source.h"

#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/scenes/assets.h"

namespace cs {

void SoundSource::describe(Describe<SoundSource>& d) {
  d.field("clip", &SoundSource::clip)
      .field("volume", &SoundSource::volume)
      .field("loop", &SoundSource::loop)
      .field("playOnCreate", &SoundSource::playOnCreate)
      .state("plays", &SoundSource::plays_)
      .op("Play", &SoundSource::Play)
      .op("Stop", &SoundSource::Stop);
}

void SoundSource::attached() {}

DataCheck SoundSource::checkData() const {
  std::string why;
  if (!clip.empty() && !engine().assets().resolveIn("sounds", clip, why)) return {"clip", why};
  return {};
}

void SoundSource::created() {
  if (playOnCreate) Play();
}

void SoundSource::Play() {
  // Counted before the driver check, so runs without sound count too.
  ++plays_;
  AudioDriver* audio = engine().services().audio;
  if (!audio || clip.empty()) return;
  // A source holds one channel, so its previous sound is stopped first.
  if (channel_ >= 0) audio->stop(channel_);
  channel_ = audio->play(clip, volume, loop);
}

void SoundSource::Stop() {
  AudioDriver* audio = engine().services().audio;
  if (audio && channel_ >= 0) audio->stop(channel_);
  channel_ = -1;
}

bool SoundSource::isPlaying() const {
  AudioDriver* audio = engine().services().audio;
  return audio && channel_ >= 0 && audio->playing(channel_);
}

void SoundSource::detached() {
  // A loop has no end of its own, so it is stopped here; a one-shot is left alone.
  if (loop) Stop();
}

}  // namespace cs
