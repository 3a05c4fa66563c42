// Built-in components on the real engine: what data switches on at creation.
#include "platform/media/particle_effect.h"
#include "platform/media/sound_source.h"
#include "platform/core/services.h"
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

// Effects that leave (one destroyed, or a whole scene's at once) leave a
// hole in the engine's list that is closed up before it is next walked: the
// others stay listed in creation order and keep running, none twice.
TEST_F(ComponentsTest, EffectsLeavingKeepTheOthersInOrder) {
  json objects = json::array();
  for (const char* name : {"A", "B", "C", "D"})
    objects.push_back({{"name", name},
                       {"components", {{{"type", "ParticleEffect"}, {"playOnCreate", true}, {"rate", 100}, {"looping", true}}}}});
  ASSERT_TRUE(loadSceneJson({{"objects", objects}}));
  tick(0.1);
  engine->destroy(mustFind("B"));
  engine->destroy(mustFind("D"));
  tick(0.1);
  const auto& listed = engine->services().particleEffects();
  ASSERT_EQ(listed.size(), 2u);
  EXPECT_EQ(listed[0]->gameObject().name(), "A");
  EXPECT_EQ(listed[1]->gameObject().name(), "C");
  const size_t before = listed[1]->particles().size();
  component<cs::ParticleEffect>("C").Clear();
  tick(0.1);
  EXPECT_GT(component<cs::ParticleEffect>("C").particles().size(), 0u) << "still simulated (had " << before << ")";
  ASSERT_TRUE(loadSceneJson({{"objects", {objects[0]}}}));
  ASSERT_EQ(engine->services().particleEffects().size(), 1u);
}

}  // namespace
