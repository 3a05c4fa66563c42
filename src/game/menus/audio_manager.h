// The background music: eight themed tracks, one playing at a time. Each
// operation stops the track playing now and starts its own from the
// beginning; event zones and buttons in scene data call them.
#pragma once

#include "platform/core/component.h"
#include "platform/core/component_ref.h"
#include "platform/core/reflect.h"
#include "platform/media/music_source.h"

class audioManager : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "audioManager";
  static void describe(cs::Describe<audioManager>& d);

  cs::Ref<cs::MusicSource> CurrentAudio;  // authored: the scene's first track
  cs::Ref<cs::MusicSource> IntroAudio;
  cs::Ref<cs::MusicSource> DungeonAudio;
  cs::Ref<cs::MusicSource> JungleAudio;
  cs::Ref<cs::MusicSource> icelandAudio;
  cs::Ref<cs::MusicSource> dessertAudio;
  cs::Ref<cs::MusicSource> BossAudio;
  cs::Ref<cs::MusicSource> mushroomAudio;
  cs::Ref<cs::MusicSource> grasslandAudio;

  void PlayIntroAudio() { switchTo(IntroAudio); }
  void PlayDungeonAudio() { switchTo(DungeonAudio); }
  void PlayjungleAudio() { switchTo(JungleAudio); }
  void PlayIcelandAudio() { switchTo(icelandAudio); }
  void PlayGrasslandAudio() { switchTo(grasslandAudio); }
  void PlayMushroomAudio() { switchTo(mushroomAudio); }
  void PlayDessertAudio() { switchTo(dessertAudio); }
  void PlayBossAudio() { switchTo(BossAudio); }

 private:
  void switchTo(const cs::Ref<cs::MusicSource>& track);
};
