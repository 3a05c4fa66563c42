/*
 * Plays one of two sound sources on request; a source that is not set is skipped, so the call then
 * does nothing.
 */
#include "game/player/hero_sounds.h"

void HeroSounds::describe(cs::Describe<HeroSounds>& d) {
  d.field("AirJumpSound", &HeroSounds::AirJumpSound)
      .field("HurtSound", &HeroSounds::HurtSound)
      .op("PlayAirJump", &HeroSounds::PlayAirJump)
      .op("PlayHurt", &HeroSounds::PlayHurt);
}

void HeroSounds::PlayAirJump() {
  if (cs::SoundSource* s = AirJumpSound.get()) s->Play();
}

void HeroSounds::PlayHurt() {
  if (cs::SoundSource* s = HurtSound.get()) s->Play();
}
