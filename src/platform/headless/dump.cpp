/*
 * Builds the JSON dump from the inside out: the engine dump calls the object list, which calls the
 * single-object dump for each object it keeps. Component fields are read through the reflected
 * type information, so a newly described field appears here without a change to this code.
 * Everything is read from the engine's current state, and nothing is cached between calls.
 */
#include "platform/headless/dump.h"

#include "platform/animation/animation_controller.h"
#include "platform/scenes/assets.h"
#include "platform/core/data_json.h"
#include "platform/core/engine.h"
#include "platform/physics/rigid_body.h"
#include "platform/scenes/scene_manager.h"

namespace cs {

namespace {

using nlohmann::json;

// Writes a reference to an object as its path, which is the same in equal runs where an address
// would not be; a null reference has no path.
class PathContext : public DumpContext {
 public:
  std::optional<std::string> objectPath(const GameObject* object) const override {
    if (!object) return std::nullopt;
    return object->path();
  }
};

json vec(Vec2 v) { return json::array({v.x, v.y}); }
json vec(Vec3 v) { return json::array({v.x, v.y, v.z}); }

bool watched(const std::string& path, const std::vector<std::string>& watch) {
  if (watch.empty()) return true;
  // The character after the prefix must be a slash, so watching "A/B" takes "A/B" and "A/B/C" but
  // not "A/Bc".
  for (const std::string& w : watch)
    if (path == w || (path.size() > w.size() && path.compare(0, w.size(), w) == 0 && path[w.size()] == '/')) return true;
  return false;
}

}  // namespace

json dumpObject(Engine& engine, const GameObject& o) {
  const PathContext ctx;
  const auto& layers = engine.assets().physicsSettings().layers;
  json j;
  j["path"] = o.path();
  j["name"] = o.name();
  j["tag"] = o.tag();
  // A layer number without a name in the physics settings is written as the number itself, so the
  // index never runs past the list.
  j["layer"] = o.layer() >= 0 && o.layer() < static_cast<int>(layers.size()) ? json(layers[o.layer()]) : json(o.layer());
  j["active"] = o.activeInHierarchy();
  j["activeSelf"] = o.activeSelf();
  // Position, rotation and scale are those in the world, not relative to the parent.
  const Pose pose = o.worldPose();
  j["position"] = vec(pose.position);
  j["rotation"] = {{"degrees", pose.rotation.degrees}, {"turned", pose.rotation.turned}};
  j["scale"] = vec(pose.scale);
  if (auto* rb = o.getComponent<RigidBody>()) j["velocity"] = vec(rb->velocity());

  json components = json::object();
  for (const auto& c : o.components()) {
    json fields = json::object();
    // Only components derived from Behaviour have an enabled flag. It is written before the
    // declared fields, so a field of the same name would replace it.
    if (auto* b = dynamic_cast<const Behaviour*>(c.get())) fields["enabled"] = b->enabled();
    for (const FieldInfo& f : c->type().fields) f.get(*c, slot(fields[f.name]), ctx);
    // A second component of the same class gets "Name#2", and so on.
    std::string key = c->type().name;
    // Counts up until the key is free: three components of class X become "X", "X#2" and "X#3".
    // The numbers follow the order of the object's component list.
    for (int n = 2; components.contains(key); ++n) key = c->type().name + "#" + std::to_string(n);
    components[key] = std::move(fields);
  }
  j["components"] = std::move(components);
  if (auto* a = o.getComponent<AnimationController>()) a->writeParameters(slot(j["animator"]));
  return j;
}

json dumpObjects(Engine& engine, const std::vector<std::string>& watch) {
  json out = json::array();
  for (const GameObject* o : engine.objects()) {
    // Destroyed objects can still be in the engine's list, and they are left out.
    if (o->destroyed()) continue;
    // Testing for an empty watch list first saves building each path when everything is dumped.
    if (!watch.empty() && !watched(o->path(), watch)) continue;
    out.push_back(dumpObject(engine, *o));
  }
  return out;
}

json dumpEngine(Engine& engine) {
  const Clock& clock = engine.time();
  json j;
  j["time"] = {{"game", clock.time()}, {"real", clock.realTime()}, {"level", clock.levelTime()}, {"frames", clock.frameCount()}};
  j["timeScale"] = clock.timeScale();
  j["scene"] = {{"name", engine.scenes().currentName()}, {"index", engine.scenes().currentIndex()}};
  j["objects"] = dumpObjects(engine);
  engine.store().write(slot(j["store"]));
  // Counters of all types share one flat object, keyed by counter name alone without the type.
  json statics = json::object();
  for (const auto& type : engine.types().all())
    for (const CounterInfo& c : type->counters) c.get(slot(statics[c.name]));
  j["statics"] = std::move(statics);
  json log = json::array();
  for (const LogLine& line : engine.log().lines()) log.push_back({{"level", Log::levelName(line.level)}, {"text", line.text}});
  j["log"] = std::move(log);
  return j;
}

}  // namespace cs
