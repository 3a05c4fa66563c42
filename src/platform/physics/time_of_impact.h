// Box2D's time of impact, answered at once for a pair that stays clearly
// apart (see time_of_impact.cpp). For physics/*.cpp and its tests only.
#pragma once

struct b2TOIInput;
struct b2TOIOutput;

namespace cs {

// True when both shapes keep their turn through the step and the boxes
// they sweep through lie further apart than Box2D's touching distance, with
// room for rounding: the library's own search would not find a touch.
bool sweptApart(const b2TOIInput& input);
// The library's own b2TimeOfImpact, whatever takes its place.
void libraryTimeOfImpactFor(b2TOIOutput* output, const b2TOIInput* input);
// Finds the library's function now (a world is made): a program whose Box2D
// lacks it stops with a message instead of in the middle of a step.
void checkTimeOfImpact();

}  // namespace cs
