// The standard engine: the systems every run of the game has, registered in
// the order of the frame (engine.h). The drivers (catstep sim, the window),
// tools, tests and benchmarks call this once, right after making the engine
// and before installing their services.
//
// Order, the same in every phase a system takes part in:
//   physics world   each fixed step: the world step and its events; an
//                   object freed: its ending contacts
//   scene manager   after the frame: a pending scene change
//   services        after input: the ads service's notifications; late in
//                   the frame: animation controllers and particles; after
//                   the frame: a music track handed over settles
//   UI tweens       late in the frame (game or real time)
//   camera brain    late in the frame: the live rig moves the main camera
#pragma once

namespace cs {

class Engine;

namespace systemOrder {
constexpr int kPhysics = 100;
constexpr int kScenes = 200;
constexpr int kServices = 300;
constexpr int kUITweens = 400;
constexpr int kCameraBrain = 500;
}  // namespace systemOrder

void installStandardSystems(Engine& engine);

}  // namespace cs
