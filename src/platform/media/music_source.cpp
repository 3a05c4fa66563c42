#include "platform/media/music_source.h"

#include "platform/core/engine.h"
#include "platform/core/services.h"
#include "platform/scenes/assets.h"

namespace cs {

void MusicSource::describe(Describe<MusicSource>& d) {
  d.field("clip", &MusicSource::clip)
      .field("loop", &MusicSource::loop)
      .field("playOnCreate", &MusicSource::playOnCreate)
      .state("plays", &MusicSource::plays_)
      .op("Play", &MusicSource::Play)
      .op("Stop", &MusicSource::Stop)
      .op("Restart", &MusicSource::Restart);
}

DataCheck MusicSource::checkData() const {
  std::string why;
  if (!clip.empty() && !engine().assets().resolveIn("music", clip, why)) return {"clip", why};
  return {};
}

void MusicSource::created() {
  if (playOnCreate) Play();
}

void MusicSource::Play() {
  ++plays_;
  Services& s = engine().services();
  // The previous scene's track goes on when this scene starts with it.
  const bool carriedOver = !s.music && !clip.empty() && s.musicHandedOver == clip && s.musicHandedOverLoops == loop;
  s.musicHandedOver.clear();
  s.music = this;  // a later Play elsewhere takes over
  // Named in the log (shown with --verbose) so a player without sound, or a
  // tester, can tell which theme a place has.
  if (!clip.empty()) engine().log().info("music \"" + clip + (carriedOver ? "\" goes on" : "\" starts"));
  if (carriedOver) return;
  if (s.audio && !clip.empty()) s.audio->playMusic(clip, loop);
}

void MusicSource::Restart() {
  Services& s = engine().services();
  s.musicHandedOver.clear();
  Play();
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

// Leaving the scene (or losing the source) ends its music at the end of the
// frame, unless a source of the next scene takes the same track over.
void MusicSource::detached() {
  Services& s = engine().services();
  if (s.music != this) return;
  s.music = nullptr;
  s.musicHandedOver = clip;
  s.musicHandedOverLoops = loop;
}

void startMusicOnNewDriver(Services& s) {
  if (s.music && s.audio && !s.music->clip.empty()) s.audio->playMusic(s.music->clip, s.music->loop);
}

}  // namespace cs
