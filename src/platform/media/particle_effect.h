// A particle effect on a scene object. The emitter's simulation state lives
// here so that headless runs see the same play/stop/clear as the window; the
// app draws the particles.
#pragma once

#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace cs {

class ParticleEffect : public Component {
 public:
  static constexpr const char* kTypeName = "ParticleEffect";
  static void describe(Describe<ParticleEffect>& d);

  // Emitter design values.
  int burst = 10;          // particles at Play
  float rate = 0;          // particles per second while playing
  float duration = 1;      // seconds of emission (looping restarts)
  bool looping = false;
  bool playOnCreate = false;
  float lifetime = 0.5f;
  float speed = 3;
  float spread = 360;      // degrees around the object's right direction
  Vec2 gravity{0, 0};
  Color startColor = Color::white();
  Color endColor{1, 1, 1, 0};
  float startSize = 0.2f, endSize = 0.05f;
  std::string sheet, frame;  // picture of a particle (empty: a square)

  void Play();
  void Stop();   // stops emitting; live particles fade out
  void Clear();  // removes live particles
  bool isStopped() const { return !emitting_ && particles_.empty(); }
  bool isEmitting() const { return emitting_; }

  struct Particle {
    Vec2 position, velocity;
    float age, life;
  };
  const std::vector<Particle>& particles() const { return particles_; }
  void simulate(float dt);

  void attached() override;
  void created() override;
  void detached() override;

 private:
  friend class Services;
  size_t servicesSlot_ = 0;  // its place in the services' list of effects
  std::vector<Particle> particles_;
  bool emitting_ = false;
  float emitTime_ = 0, emitDebt_ = 0;
  int plays_ = 0;
  void spawn(int n);
};

}  // namespace cs
