// Music sources on the real engine, through a recording audio driver and
// with none (headless): who starts, replaces and stops the one music track.
#include <filesystem>
#include <string>
#include <vector>

#include "platform/media/music_source.h"
#include "platform/core/services.h"
#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;
using nlohmann::json;

// Keeps the music calls it gets, one line each.
class MusicLog : public cs::AudioDriver {
 public:
  int play(const std::string&, float, bool) override { return -1; }
  void stop(int) override {}
  bool playing(int) const override { return false; }
  void playMusic(const std::string& file, bool loop) override {
    calls.push_back("play " + file + (loop ? " loop" : " once"));
    on = true;
  }
  void stopMusic() override {
    calls.push_back("stop");
    on = false;
  }
  bool musicPlaying() const override { return on; }
  std::vector<std::string> calls;
  bool on = false;
};

json musicObject(const std::string& name, const std::string& clip, bool playOnCreate) {
  return {{"name", name},
          {"components", {{{"type", "MusicSource"}, {"clip", clip}, {"playOnCreate", playOnCreate}}}}};
}

class MusicSourceTest : public EngineFixture {
 protected:
  ~MusicSourceTest() override { engine->services().audio = nullptr; }  // the driver goes first
  void useDriver() { engine->services().audio = &driver; }
  MusicLog driver;
};

// Without a driver a source still counts its plays and nothing breaks
// (headless runs and replays have no sound).
TEST_F(MusicSourceTest, SilentWithoutADriver) {
  ASSERT_TRUE(loadSceneJson({{"objects", {musicObject("Music", "theme.wav", true)}}}));
  cs::MusicSource& m = component<cs::MusicSource>("Music");
  EXPECT_EQ(m.playCount(), 1);
  EXPECT_TRUE(engine->call(mustFind("Music"), "MusicSource.Stop"));
  EXPECT_TRUE(engine->call(mustFind("Music"), "MusicSource.Play"));
  EXPECT_EQ(m.playCount(), 2);
  EXPECT_FALSE(m.isPlaying());
  frames(3);
  EXPECT_EQ(errorCount(), 0);
}

// One track at a time: a second source that plays takes over, the first one's
// Stop then leaves it alone, and the source that plays stops its track when it
// goes away (leaving a level ends its music).
TEST_F(MusicSourceTest, OneTrackOwnedByTheSourceThatPlayedLast) {
  useDriver();
  ASSERT_TRUE(loadSceneJson({{"objects", {musicObject("A", "theme.wav", true), musicObject("B", "boss.wav", false)}}}));
  EXPECT_EQ(driver.calls, (std::vector<std::string>{"play theme.wav loop"}));
  EXPECT_TRUE(component<cs::MusicSource>("A").isPlaying());

  component<cs::MusicSource>("B").loop = false;
  engine->call(mustFind("B"), "MusicSource.Play");
  engine->call(mustFind("A"), "MusicSource.Stop");  // no longer A's track
  EXPECT_FALSE(component<cs::MusicSource>("A").isPlaying());
  EXPECT_TRUE(component<cs::MusicSource>("B").isPlaying());

  engine->destroy(mustFind("B"));
  frames(1);
  EXPECT_EQ(driver.calls, (std::vector<std::string>{"play theme.wav loop", "play boss.wav once", "stop"}));
  EXPECT_FALSE(driver.on);
}

// Every level's camera starts the theme, and the file is there.
TEST_F(MusicSourceTest, TheMainCameraPlaysTheTheme) {
  useDriver();
  ASSERT_TRUE(loadSceneNamed("Level1"));
  const cs::GameObject* camera = nullptr;
  for (cs::GameObject* o : engine->objects())
    if (o->getComponent<cs::MusicSource>()) camera = o;
  ASSERT_NE(camera, nullptr);
  const cs::MusicSource& m = *camera->getComponent<cs::MusicSource>();
  EXPECT_TRUE(m.loop);
  EXPECT_TRUE(std::filesystem::exists(assets->root() / "music" / m.clip)) << m.clip;
  EXPECT_EQ(driver.calls, (std::vector<std::string>{"play " + m.clip + " loop"}));
}

// The log (shown with --verbose) names each scene that starts and its theme,
// and says when the theme goes on from the scene before: without a sound
// device that is the only way to tell which music a place has.
TEST_F(MusicSourceTest, TheLogNamesTheSceneAndItsTheme) {
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(1);
  ASSERT_TRUE(loadSceneNamed("Level1"));
  frames(1);
  EXPECT_TRUE(logged("scene \"Level1\" starts"));
  EXPECT_TRUE(logged("music \"grassland.ogg\" starts"));
  EXPECT_TRUE(logged("music \"grassland.ogg\" goes on"));
}

}  // namespace
