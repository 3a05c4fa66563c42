/*
 * Times a button hold: the press stores a moment and the release publishes the time since then in
 * a static that all instances share, so the last release wins.
 */
#include "game/ui/botton_duration.h"

#include "platform/core/engine.h"

float bottonDuration::DurationOfBottton = 0;

void bottonDuration::describe(cs::Describe<bottonDuration>& d) {
  d.state("ptdownTime", &bottonDuration::ptdownTime)
      .state("ptupTime", &bottonDuration::ptupTime)
      .counter("DurationOfBottton", &bottonDuration::DurationOfBottton)
      .op("ptDownFn", &bottonDuration::ptDownFn)
      .op("ptUpFn", &bottonDuration::ptUpFn);
}

void bottonDuration::ptDownFn() {
  downAt_ = engine().time().now();
  ptdownTime = static_cast<float>(engine().time().time());
}

void bottonDuration::ptUpFn() {
  ptupTime = static_cast<float>(engine().time().time());
  // Measured from the stored moment, as subtracting the two float times would lose precision when
  // game time is large.
  DurationOfBottton = static_cast<float>(engine().time().secondsSince(downAt_));
}
