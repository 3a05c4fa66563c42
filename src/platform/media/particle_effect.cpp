/*
 * Emits and moves the particles of one effect. Play spawns a burst and starts emission; simulate
 * then ages and moves the live particles, drops the expired ones and adds new ones until Stop is
 * called or, without looping, the duration runs out. Live particles age only in simulate, so it
 * has to keep running after emission ends for the last ones to go.
 */
#include "platform/media/particle_effect.h"

#include "platform/core/engine.h"
#include "platform/core/services.h"

namespace cs {

void ParticleEffect::describe(Describe<ParticleEffect>& d) {
  d.field("burst", &ParticleEffect::burst)
      .field("rate", &ParticleEffect::rate)
      .field("duration", &ParticleEffect::duration)
      .field("looping", &ParticleEffect::looping)
      .field("playOnCreate", &ParticleEffect::playOnCreate)
      .field("lifetime", &ParticleEffect::lifetime)
      .field("speed", &ParticleEffect::speed)
      .field("spread", &ParticleEffect::spread)
      .field("gravity", &ParticleEffect::gravity)
      .field("startColor", &ParticleEffect::startColor)
      .field("endColor", &ParticleEffect::endColor)
      .field("startSize", &ParticleEffect::startSize)
      .field("endSize", &ParticleEffect::endSize)
      .field("sheet", &ParticleEffect::sheet)
      .field("frame", &ParticleEffect::frame)
      .state("emitting", &ParticleEffect::emitting_)
      .state("plays", &ParticleEffect::plays_)
      .op("Play", &ParticleEffect::Play)
      .op("Stop", &ParticleEffect::Stop)
      .op("Clear", &ParticleEffect::Clear);
}

void ParticleEffect::attached() { engine().services().addParticles(this); }
void ParticleEffect::created() {
  if (playOnCreate) Play();
}
void ParticleEffect::detached() { engine().services().removeParticles(this); }

// Restarts the emission clock but clears nothing: particles of an earlier Play live on beside the
// new burst.
void ParticleEffect::Play() {
  ++plays_;
  emitting_ = true;
  emitTime_ = 0;
  emitDebt_ = 0;
  spawn(burst);
}

void ParticleEffect::Stop() { emitting_ = false; }

void ParticleEffect::Clear() { particles_.clear(); }

void ParticleEffect::spawn(int n) {
  Random& rng = engine().random();
  const Vec2 origin = gameObject().position().xy();
  const Vec2 right = gameObject().right();
  // The spread is centred on this angle: for an object facing +x, a spread of 90 gives -45 to 45
  // degrees.
  const float base = std::atan2(right.y, right.x);
  for (int i = 0; i < n; ++i) {
    const float a = base + rng.range(-spread * 0.5f, spread * 0.5f) * kDegToRad;
    particles_.push_back({origin, Vec2{std::cos(a), std::sin(a)} * speed, 0, lifetime});
  }
}

void ParticleEffect::simulate(float dt) {
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += gravity * dt;
    p.position += p.velocity * dt;
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.life; });
  if (!emitting_) return;
  emitTime_ += dt;
  if (rate > 0) {
    // The fraction of a particle carries over: rate 90 at 1/60 s adds 1.5, so one spawns and 0.5
    // waits; the next step reaches 2 and spawns two.
    emitDebt_ += rate * dt;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= n;
    spawn(n);
  }
  if (emitTime_ >= duration) {
    if (looping) {
      emitTime_ = 0;
      spawn(burst);
    } else {
      emitting_ = false;
    }
  }
}

}  // namespace cs
