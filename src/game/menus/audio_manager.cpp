/*
 * Routes each play operation through switchTo, which keeps CurrentAudio pointing at the track it
 * started last. The first switch can stop the scene's opening music only if CurrentAudio already
 * refers to it, so that field has to be filled in the scene data.
 */
#include "game/menus/audio_manager.h"

void audioManager::describe(cs::Describe<audioManager>& d) {
  d.field("CurrentAudio", &audioManager::CurrentAudio)
      .field("IntroAudio", &audioManager::IntroAudio)
      .field("DungeonAudio", &audioManager::DungeonAudio)
      .field("JungleAudio", &audioManager::JungleAudio)
      .field("icelandAudio", &audioManager::icelandAudio)
      .field("dessertAudio", &audioManager::dessertAudio)
      .field("BossAudio", &audioManager::BossAudio)
      .field("mushroomAudio", &audioManager::mushroomAudio)
      .field("grasslandAudio", &audioManager::grasslandAudio)
      .op("PlayIntroAudio", &audioManager::PlayIntroAudio)
      .op("PlayDungeonAudio", &audioManager::PlayDungeonAudio)
      .op("PlayjungleAudio", &audioManager::PlayjungleAudio)
      .op("PlayIcelandAudio", &audioManager::PlayIcelandAudio)
      .op("PlayGrasslandAudio", &audioManager::PlayGrasslandAudio)
      .op("PlayMushroomAudio", &audioManager::PlayMushroomAudio)
      .op("PlayDessertAudio", &audioManager::PlayDessertAudio)
      .op("PlayBossAudio", &audioManager::PlayBossAudio);
}

void audioManager::switchTo(const cs::Ref<cs::MusicSource>& track) {
  // The old track stops before the reference is replaced, as afterwards nothing here would lead
  // back to it. An unset track leaves silence, and choosing the current one starts it over.
  if (CurrentAudio) CurrentAudio->Stop();
  CurrentAudio = track;
  if (CurrentAudio) CurrentAudio->Restart();
}
