/*
 * Lights the flag on the hero's first trigger entry by swapping the picture's frame and playing
 * the sound; lit_ stops later entries.
 */
#include "game/level/checkpoint_flag.h"

#include "platform/core/game_object.h"
#include "platform/physics/collider.h"

void CheckpointFlag::describe(cs::Describe<CheckpointFlag>& d) {
  d.field("picture", &CheckpointFlag::picture)
      .field("litFrame", &CheckpointFlag::litFrame)
      .field("sound", &CheckpointFlag::sound)
      .state("lit", &CheckpointFlag::lit_);
}

void CheckpointFlag::onTriggerBegin(cs::Collider& other) {
  if (lit_ || !other.gameObject().compareTag("Player")) return;
  // Set before the references are tried, so a flag without picture or sound still counts as lit.
  lit_ = true;
  if (cs::SpriteDisplay* p = picture.get()) p->frame = litFrame;
  if (cs::SoundSource* s = sound.get()) s->Play();
}
