// Built-in components on the real engine: what data switches on at creation.
#include "platform/media/particle_effect.h"
#include "platform/media/sound_source.h"
#include "support/engine_fixture.h"

namespace {

using cs::test::EngineFixture;
using nlohmann::json;

class ComponentsTest : public EngineFixture {};

// A sound or effect marked to play on creation must start by itself, both in
// a loaded scene and in a clone made during play (pickup chimes, impacts).
TEST_F(ComponentsTest, PlayOnCreateStartsSoundsAndEffects) {
  const json object = {{"name", "Chime"},
                       {"components",
                        {{{"type", "SoundSource"}, {"clip", "coin.wav"}, {"playOnCreate", true}},
                         {{"type", "ParticleEffect"}, {"playOnCreate", true}},
                         {{"type", "SoundSource"}, {"clip", "jump.wav"}}}}};
  ASSERT_TRUE(loadSceneJson({{"objects", {object}}}));
  cs::GameObject& loaded = mustFind("Chime");
  auto sounds = loaded.getComponents<cs::SoundSource>();
  EXPECT_EQ(sounds[0]->playCount(), 1);
  EXPECT_EQ(sounds[1]->playCount(), 0) << "only the one marked plays";
  EXPECT_TRUE(loaded.getComponent<cs::ParticleEffect>()->isEmitting());

  auto chime = assets->addTemplate("chime", cs::ownData(object));
  cs::GameObject* clone = engine->instantiate(*chime, {3, 0}, {});
  ASSERT_NE(clone, nullptr);
  EXPECT_EQ(clone->getComponent<cs::SoundSource>()->playCount(), 1);
}

}  // namespace
