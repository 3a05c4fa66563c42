// The headless dump: the state of a running game as one JSON value, for
// tests, replays and debugging. Only data the game itself decides goes in
// (no wall-clock times, no pointers), so equal runs give equal dumps.
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cs {

class Engine;
class GameObject;

// One object: path, name, tag, layer, active flags, placement, velocity,
// every declared field of every component, animator parameters.
nlohmann::json dumpObject(Engine& engine, const GameObject& object);
// Every live object in creation order; with `watch` non-empty, only those
// whose path equals a watched path or lies beneath one.
nlohmann::json dumpObjects(Engine& engine, const std::vector<std::string>& watch = {});
// The whole run: time, time scale, scene, objects, store, statics, log.
nlohmann::json dumpEngine(Engine& engine);

}  // namespace cs
