#include "platform/media/music_source.h"

#include "platform/core/engine.h"
#include "platform/core/services.h"

namespace cs {

void MusicSource::describe(Describe<MusicSource>& d) {
  d.field("clip", &MusicSource::clip)
      .field("loop", &MusicSource::loop)
      .field("playOnCreate", &MusicSource::playOnCreate)
      .state("plays", &MusicSource::plays_)
      .op("Play", &MusicSource::Play)
      .op("Stop", &MusicSource::Stop);
}

void MusicSource::created() {
  if (playOnCreate) Play();
}

void MusicSource::Play() {
  ++plays_;
  Services& s = engine().services();
  s.music = this;  // a later Play elsewhere takes over
  if (s.audio && !clip.empty()) s.audio->playMusic(clip, loop);
}

void MusicSource::Stop() {
  Services& s = engine().services();
  if (s.music != this) return;  // another source's track plays on
  s.music = nullptr;
  if (s.audio) s.audio->stopMusic();
}

bool MusicSource::isPlaying() const {
  const Services& s = engine().services();
  return s.music == this && s.audio && s.audio->musicPlaying();
}

// Leaving the scene (or losing the source) ends its music.
void MusicSource::detached() { Stop(); }

}  // namespace cs
