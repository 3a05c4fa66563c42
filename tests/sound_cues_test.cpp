// The sounds of the first levels, played in the real scenes: each of these
// effects was generated and shipped but nothing ever played it, and the
// checkpoint never showed its lit picture.
#include "play_loop_support.h"

#include "platform/display/sprite_display.h"
#include "platform/media/sound_source.h"
#include "support/pointer_taps.h"

namespace cs::testing {
namespace {

class SoundCues : public PlayLoopFixture {
 protected:
  int plays(const std::string& path) {
    for (GameObject* o : engine->objects())
      if (!o->destroyed() && o->path() == path)
        if (const SoundSource* s = o->getComponent<SoundSource>()) return s->playCount();
    ADD_FAILURE() << "no sound source at " << path;
    return -1;
  }
  void jumpPress() {
    engine->input().pressButton("Jump");
    frames(1);
    engine->input().releaseButton("Jump");
  }
  cs::test::PointerTaps fingers{*engine};
};

// The second jump in the air plays the air-jump sound, the first does not.
TEST_F(SoundCues, AirJump) {
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(5);
  jumpPress();
  tick(0.2);
  EXPECT_EQ(plays("Hero/AirJumpSound"), 0);
  jumpPress();
  frames(2);
  EXPECT_EQ(plays("Hero/AirJumpSound"), 1);
}

// A hit plays the hurt sound once.
TEST_F(SoundCues, Hurt) {
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(1);
  hit();
  EXPECT_EQ(PlayerDeathScript::noOfLives, 2);
  EXPECT_EQ(plays("Hero/HurtSound"), 1);
}

// Holding the on-screen fire button hums the charge; letting go stops it.
TEST_F(SoundCues, Charge) {
  ASSERT_TRUE(loadSceneNamed("Level4"));
  frames(1);
  fingers.down("TouchControls/FireButton");
  tick(0.5);
  EXPECT_EQ(plays("Hero/FirePoint/Charge"), 1);
  fingers.up("TouchControls/FireButton");
  frames(1);
}

// A tapped button clicks: the pause button, then the panel's Resume.
TEST_F(SoundCues, ButtonClicks) {
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(1);
  fingers.down("GameManager/PauseButton");
  fingers.up("GameManager/PauseButton");
  frames(1);
  fingers.down("GameManager/PausePanel/Resume");
  fingers.up("GameManager/PausePanel/Resume");
  frames(1);
  EXPECT_EQ(plays("GameManager"), 2);
}

// The floor switch of level 4 breaks its five bricks, each with the sound.
TEST_F(SoundCues, BrickBreaking) {
  ASSERT_TRUE(loadSceneNamed("Level4"));
  frames(1);
  hero().setPosition(mustFind("WallSwitch").position());
  frames(3);
  int breaking = 0;
  for (GameObject* o : engine->objects())
    if (!o->destroyed() && o->name() == "BrickBreak")
      if (const SoundSource* s = o->getComponent<SoundSource>()) breaking += s->playCount();
  EXPECT_EQ(breaking, 5);
}

// Passing the checkpoint lights it and chimes once; passing again does not.
TEST_F(SoundCues, Checkpoint) {
  ASSERT_TRUE(loadSceneNamed("Level4"));
  frames(1);
  const Vec3 flag = mustFind("Checkpoint").position();
  EXPECT_EQ(component<SpriteDisplay>("Checkpoint").frame, "checkpoint_off");
  for (int pass = 0; pass < 2; ++pass) {
    hero().setPosition(flag + Vec3(0, 0.1f, 0));
    frames(3);
    hero().setPosition(flag - Vec3(4, -0.1f, 0));
    frames(3);
  }
  EXPECT_EQ(component<SpriteDisplay>("Checkpoint").frame, "checkpoint_on");
  EXPECT_EQ(plays("Checkpoint"), 1);
}

}  // namespace
}  // namespace cs::testing
