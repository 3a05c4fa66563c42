/*
 * Turns JSON descriptions of scenes and templates into live engine objects, or into one error
 * message that names the file and usually the object. The work runs in phases: the whole object
 * tree is created first while component fields are only queued, then fields are set, load-time
 * names resolved, active flags switched and data checked. References can therefore point at
 * objects that come later in the description. Each template instance gets its own context for
 * resolving paths, so the same field text means different objects in a template and in the scene
 * around it. A build ends in exactly one of two ways: it is handed to the engine for physics and
 * creation, or all it made is discarded. A separate check walks a template's description without
 * creating anything, for templates that fields merely name.
 */
#include "platform/scenes/loader.h"

#include <optional>
#include <set>
#include <unordered_set>

#include "platform/base/checked_json.h"
#include "platform/core/data_json.h"
#include "platform/scenes/assets.h"
#include "platform/core/engine.h"
#include "platform/physics/physics_world.h"

namespace cs {
namespace {

using nlohmann::json;

// Declared ahead because validateTemplate() calls it before its definition further down.
bool checkTemplate(Engine& engine, const Template& t, std::string& error);

// Reference resolution for one tree: a template's (paths from its root, "."
// for the root itself) or a scene's (paths from the scene's top objects).
class TreeContext : public LoadContext {
 public:
  // A template's context starts with a null root and gets it through setRoot() once the tree
  // stands; until then findObject() finds nothing. That is enough because object references are
  // looked up only in the later phases.
  TreeContext(Engine& engine, std::string file, GameObject* root, const std::vector<GameObject*>* sceneTops,
              std::set<const Template*>& checkedTemplates)
      : engine_(engine), file_(std::move(file)), root_(root), tops_(sceneTops), checked_(checkedTemplates) {}

  // With a root, the path is followed from it. With scene tops, the first part picks the top
  // object and the rest is searched below it: "A/B/C" gives the head "A" and then
  // findChild("B/C"). "." has no special meaning in a scene.
  std::optional<ObjectRef> findObject(const std::string& path, std::string& error) override {
    GameObject* found = nullptr;
    if (root_) {
      found = path == "." ? root_ : root_->findChild(path);
    } else if (tops_) {
      const size_t slash = path.find('/');
      const std::string head = path.substr(0, slash);
      // Top objects may share a name, so the search goes on past a match that lacks the rest of
      // the path; the first one that has it wins.
      for (GameObject* top : *tops_)
        if (top->name() == head) {
          found = slash == std::string::npos ? top : top->findChild(path.substr(slash + 1));
          if (found) break;
        }
    }
    if (!found) {
      error = "no object \"" + path + "\"";
      return std::nullopt;
    }
    return found->ref();
  }
  std::optional<TemplateRef> findTemplate(const std::string& name, std::string& error) override {
    auto t = engine_.assets().findTemplate(name, error);
    if (!t) return std::nullopt;
    // Each template named by a field is checked once per load, not once
    // per object that names it.
    if (checked_.count(t->get())) return t;
    // A template named by a field is not built here, so its description is checked now and a bad
    // one fails this load instead of a later clone. It is remembered only after it passes.
    if (!validateTemplate(engine_, **t, error)) return std::nullopt;
    checked_.insert(t->get());
    return t;
  }
  std::optional<int> findLayer(const std::string& name, std::string& error) override {
    auto layer = engine_.physics().settings().layer(name);
    if (!layer) error = "no physics layer \"" + name + "\"";
    return layer;
  }
  const TypeRegistry& types() const override { return engine_.types(); }
  const std::string& file() const { return file_; }
  void setRoot(GameObject* root) { root_ = root; }

 private:
  Engine& engine_;
  std::string file_;
  GameObject* root_;
  const std::vector<GameObject*>* tops_;
  // Belongs to the Builder and is shared by all of its contexts, so a template named in both the
  // scene and a nested template is checked once.
  std::set<const Template*>& checked_;
};

// The fields of one component description, read where they stand (the
// scene's or a template's data, both alive for the whole build): copying
// them cost a scene of thousands of objects as much as setting them.
struct PendingFields {
  Component* component;
  const json* fields;
  // The context whose tree and file the values belong to, which is not necessarily that of the
  // component: an instance's "set" values resolve in the tree that holds the instance.
  TreeContext* ctx;
};

// The members of an object description, found in one pass over its keys
// instead of a search by name for each (thousands of objects, a dozen
// names each). `unknownInObject` and `unknownInInstance` are the first key,
// in the description's order, that neither kind takes.
struct Members {
  // These point into the description, which must outlive this struct; null means the key was not
  // given.
  const json* templ = nullptr;
  const json* name = nullptr;
  const json* tag = nullptr;
  const json* layer = nullptr;
  const json* active = nullptr;
  const json* position = nullptr;
  const json* rotation = nullptr;
  const json* scale = nullptr;
  const json* components = nullptr;
  const json* set = nullptr;
  const json* children = nullptr;
  const std::string* unknownInObject = nullptr;
  const std::string* unknownInInstance = nullptr;

  // Both kinds are judged in the same pass because "template" may come after other keys. For a
  // description with "components" and "template", unknownInObject is "template" and
  // unknownInInstance is "components"; the caller looks only at the one for its kind. "comment" is
  // accepted by both and ignored.
  explicit Members(const json& desc) {
    for (auto it = desc.begin(); it != desc.end(); ++it) {
      const std::string& key = it.key();
      const json* value = &*it;
      bool inObject = true, inInstance = true;
      if (key == "name") name = value;
      else if (key == "tag") tag = value;
      else if (key == "layer") layer = value;
      else if (key == "active") active = value;
      else if (key == "position") position = value;
      else if (key == "rotation") rotation = value;
      else if (key == "scale") scale = value;
      else if (key == "children") children = value;
      else if (key == "comment") {
      } else if (key == "components") {
        components = value;
        inInstance = false;
      } else if (key == "template") {
        templ = value;
        inObject = false;
      } else if (key == "set") {
        set = value;
        inObject = false;
      } else {
        inObject = inInstance = false;
      }
      if (!inObject && !unknownInObject) unknownInObject = &key;
      if (!inInstance && !unknownInInstance) unknownInInstance = &key;
    }
  }
};

// One build from start to end. The calls must come in this order: build(), setFields(),
// resolveLoaded(), applyActive(), checkData(), then finish() or abandon(). Each step relies on the
// previous one having succeeded, and after a failure only abandon() may follow.
class Builder {
 public:
  explicit Builder(Engine& engine) : engine_(engine) {
    hold_.emplace(engine);
    engine_.beginBuild();
  }
  ~Builder() {
    // Balances beginBuild() when an exception leaves the caller before finish() or abandon() was
    // reached.
    if (!ended_) engine_.endBuild();
  }

  // Creates the object and, recursively, its children, and returns null once anything fails.
  // Placement is applied at once, but component fields are only queued. Depth grows by one for
  // each child level and for each template entered, so a template that contains itself stops at
  // the limit instead of recursing forever; depths 0 to 32 are accepted.
  GameObject* build(const json& desc, GameObject* parent, TreeContext& ctx, int depth = 0) {
    if (!desc.is_object()) return fail(ctx, parent ? parent->path() + "/?" : "?", "", "an object must be a JSON object");
    if (depth > 32) return fail(ctx, "?", "", "templates nest too deeply (a template that contains itself?)");
    const Members m(desc);
    if (m.templ) return buildInstance(m, parent, ctx, depth);

    if (m.name && !m.name->is_string())
      return fail(ctx, parent ? parent->path() + "/?" : "?", "", "\"name\" must be a string");
    static const std::string kUnnamed = "Object";
    GameObject& o = engine_.createObject(m.name ? m.name->get_ref<const std::string&>() : kUnnamed, parent);
    // Recorded before anything else can fail, so abandon() also frees an object whose description
    // turns out bad. Parents come before their children in this list.
    built_.push_back(&o);
    // Checked only after creation so that the message can give the object's full path.
    if (m.unknownInObject) return fail(ctx, o.path(), "", "unknown key \"" + *m.unknownInObject + "\"");
    if (!applyPlacement(o, m, ctx)) return nullptr;
    if (m.components) {
      const json& comps = *m.components;
      if (!comps.is_array()) return fail(ctx, o.path(), "", "\"components\" must be a list");
      for (const json& c : comps) {
        const auto typeAt = c.is_object() ? c.find("type") : c.end();
        if (typeAt == c.end() || !typeAt->is_string()) return fail(ctx, o.path(), "", "each component needs a \"type\"");
        const std::string& type = typeAt->get_ref<const std::string&>();
        Component* comp = o.addComponent(type);
        if (!comp) return fail(ctx, o.path(), type, "no component type \"" + type + "\"");
        // Only addresses are kept: the description and the context must stay in place until
        // setFields() and resolveLoaded() are done.
        pending_.push_back({comp, &c, &ctx});
      }
    }
    if (m.children) {
      if (!m.children->is_array()) return fail(ctx, o.path(), "", "\"children\" must be a list");
      for (const json& child : *m.children)
        if (!build(child, &o, ctx, depth + 1)) return nullptr;
    }
    return &o;
  }

  // Sets every field, in build order; overrides of instances come after the
  // template's own values.
  bool setFields() {
    // The queue holds a template's own values before the overrides of its instance. If the
    // template gives a field 3 and the instance's "set" gives 5, both are set in turn and 5
    // remains. A fault stops at once and leaves the remaining fields unset, so the tree must then
    // be abandoned.
    for (PendingFields& p : pending_) {
      Component& c = *p.component;
      for (auto it = p.fields->begin(); it != p.fields->end(); ++it) {
        if (it.key() == "type") continue;  // named the component
        if (it.key() == "enabled") {
          // "enabled" is handled apart from the reflected fields, and only a Behaviour has it; on
          // another component it is an error rather than being ignored.
          auto* b = dynamic_cast<Behaviour*>(&c);
          if (!it->is_boolean() || !b) return failField(p, it.key(), "\"enabled\" expects true or false on a behaviour");
          b->setEnabled(it->get<bool>());
          continue;
        }
        const FieldInfo* f = c.type().field(it.key());
        if (!f) return failField(p, it.key(), "no such field");
        if (!f->settable) return failField(p, it.key(), "is run-time state and cannot be set");
        // The setter returns the problem as text, empty on success. The context passed along is
        // what turns names in the value into objects, templates and layers.
        if (std::string err = f->set(c, view(*it), *p.ctx); !err.empty()) return failField(p, it.key(), err);
      }
    }
    return true;
  }

  // Load-time names of built-in components, once every field is set.
  bool resolveLoaded() {
    // A component is queued once for its own description and again for each "set" entry that
    // touches it, but loaded() must run once. The first entry is the one used, so a fault is
    // reported in the file that described the component.
    std::unordered_set<Component*> seen;
    seen.reserve(pending_.size());
    for (PendingFields& p : pending_) {
      if (!seen.insert(p.component).second) continue;
      std::string field, err;
      if (!p.component->loaded(field, err)) return failField(p, field, err);
    }
    return true;
  }

  // Runs in queue order, so an instance's "active" follows that of its template's root and has the
  // last word: false in the template and true on the instance ends as true.
  void applyActive() {
    for (const auto& [object, active] : pendingActive_) object->setActive(active);
  }

  // Asks every built component whether its values let it run; the first
  // problem is the load's error, named in the file being loaded.
  bool checkData() {
    // A DataCheck that tests true carries a problem. The front context is the one the entry
    // function made first, so the message names the file being loaded even when the object came
    // from a nested template.
    for (GameObject* o : built_)
      for (const auto& c : o->components())
        if (DataCheck check = c->checkData()) {
          fail(*contexts_.front(), o->path(), c->type().name + (check.field.empty() ? "" : "." + check.field),
               check.problem);
          return false;
        }
    return true;
  }

  // The build phase is closed before physics tracks the objects, and all of them are tracked
  // before the engine hears of their creation. Setting ended_ first keeps the destructor from
  // ending the build twice.
  void finish() {
    ended_ = true;
    engine_.endBuild();
    for (GameObject* o : built_) engine_.physics().track(*o);
    engine_.created(built_);
  }

  // Frees exactly what this build made; whatever else waits for
  // destruction waits on (a failed clone inside event delivery must not free
  // the objects delivery is walking).
  void abandon() {
    ended_ = true;
    engine_.endBuild();
    engine_.discardBuilt(built_);
    built_.clear();
  }

  // Contexts are allocated one by one because queued fields keep pointers to them; the vector may
  // grow and move its elements without moving the contexts.
  TreeContext& newContext(std::string file, GameObject* root, const std::vector<GameObject*>* tops) {
    contexts_.push_back(std::make_unique<TreeContext>(engine_, std::move(file), root, tops, checkedTemplates_));
    return *contexts_.back();
  }

  const std::string& error() const { return error_; }
  // Runs `f` with this build's own hold on freeing lifted (an outer frame or
  // delivery still holds): the scene being replaced is freed there, before
  // the new one's creation phase, as if it had been cleared first.
  void withoutHold(const std::function<void()>& f) {
    // The hold is taken again afterwards, so the rest of the build, up to finish(), is covered as
    // before.
    hold_.reset();
    f();
    hold_.emplace(engine_);
  }

 private:
  // Builds the template's tree in a context of its own, then applies what the instance itself says
  // in the outer context. The template's root becomes the instance, so no extra object stands
  // between it and the parent.
  GameObject* buildInstance(const Members& m, GameObject* parent, TreeContext& outer, int depth) {
    if (!m.templ->is_string()) return fail(outer, "?", "", "\"template\" must be a template name");
    // Tested before the template is looked up because the message for a missing template uses the
    // name as a string.
    if (m.name && !m.name->is_string()) return fail(outer, "?", "", "\"name\" must be a string");
    const std::string& tname = m.templ->get_ref<const std::string&>();
    std::string err;
    auto t = engine_.assets().findTemplate(tname, err);
    if (!t) return fail(outer, m.name ? m.name->get_ref<const std::string&>() : tname, "", err);
    used_.push_back(*t);  // its data holds fields still to be set
    TreeContext& inner = newContext((*t)->file, nullptr, nullptr);
    GameObject* o = build(jsonOf((*t)->data), parent, inner, depth + 1);
    if (!o) return nullptr;
    // From here on, paths in the template's own fields start at this root, so two instances of one
    // template each refer to their own children.
    inner.setRoot(o);
    if (m.unknownInInstance) return fail(outer, o->path(), "", "unknown key \"" + *m.unknownInInstance + "\"");
    if (m.name) {
      if (!m.name->is_string()) return fail(outer, o->path(), "", "\"name\" must be a string");
      o->setName(m.name->get<std::string>());
    }
    // Only the keys the instance gives are applied; for the others the template's placement stays.
    if (!applyPlacement(*o, m, outer)) return nullptr;
    if (m.set) {
      const json& set = *m.set;
      if (!set.is_object()) return fail(outer, o->path(), "", "\"set\" must map \"[Child/Path/]Component\" to fields");
      for (auto it = set.begin(); it != set.end(); ++it) {
        const std::string key = it.key();
        // The last part is the component and what precedes it is the child's path:
        // "Arm/Hand/Sprite" sets Sprite on the child "Arm/Hand", while "Sprite" alone means the
        // instance's root.
        const size_t slash = key.rfind('/');
        GameObject* target = slash == std::string::npos ? o : o->findChild(key.substr(0, slash));
        const std::string type = slash == std::string::npos ? key : key.substr(slash + 1);
        if (!target) return fail(outer, o->path(), "", "\"set\": no child \"" + key.substr(0, slash) + "\"");
        Component* comp = target->findComponent(type);
        if (!comp) return fail(outer, target->path(), type, "\"set\": the object has no " + type);
        if (!it->is_object()) return fail(outer, target->path(), type, "\"set\" values must be objects of fields");
        // Queued after all of the template's own fields, which is what makes it an override, and
        // with the outer context, so references in it are paths of the surrounding tree.
        pending_.push_back({comp, &*it, &outer});
      }
    }
    // The scene's own objects placed under the instance, beside the
    // template's children; their references resolve in the scene.
    if (m.children) {
      // These come after "set" has picked its targets, so "set" paths reach the template's
      // children but not the ones added here.
      if (!m.children->is_array()) return fail(outer, o->path(), "", "\"children\" must be a list");
      for (const json& child : *m.children)
        if (!build(child, o, outer, depth + 1)) return nullptr;
    }
    return o;
  }

  // Serves plain objects and instances alike. A key that is absent changes nothing, and the first
  // bad one ends the work with the error recorded.
  bool applyPlacement(GameObject& o, const Members& desc, TreeContext& ctx) {
    std::string err;
    auto bad = [&](const std::string& key, const std::string& what) {
      fail(ctx, o.path(), "", "\"" + key + "\" " + what);
      return false;
    };
    if (desc.tag) {
      if (!desc.tag->is_string()) return bad("tag", "must be a string");
      o.setTag(desc.tag->get<std::string>());
    }
    if (desc.layer) {
      if (!desc.layer->is_string()) return bad("layer", "must be a layer name");
      auto layer = ctx.findLayer(desc.layer->get<std::string>(), err);
      if (!layer) return bad("layer", err);
      o.setLayer(*layer);
    }
    if (desc.position) {
      Vec3 p;
      // The numbers are written through a pointer to the first coordinate, so the coordinates of
      // Vec3 must stay contiguous with x first; the same holds for Vec2 in "scale".
      if (std::string e = readNumbers(view(*desc.position), &p.x, 3, 2); !e.empty()) return bad("position", e);
      o.setLocalPosition(p);
    }
    if (desc.rotation) {
      const json& r = *desc.rotation;
      Rotation rot;
      const char* expects = "expects degrees or {\"degrees\": D, \"turned\": BOOL}";
      if (r.is_number()) {
        if (std::string e = numberProblem(r); !e.empty()) return bad("rotation", e);
        rot.degrees = r.get<float>();
      } else if (r.is_object()) {
        // Unknown keys are refused because a misspelt "degrees" would otherwise pass silently as
        // 0.
        for (auto it = r.begin(); it != r.end(); ++it)
          if (it.key() != "degrees" && it.key() != "turned")
            return bad("rotation", "has no key \"" + it.key() + "\" (" + expects + ")");
        const json degrees = r.value("degrees", json(0));
        if (std::string e = numberProblem(degrees); !e.empty()) return bad("rotation", "\"degrees\" " + e);
        // Read as plain JSON first to test its type: the typed read on the next line would throw
        // on a string or a number. Missing keys get defaults, so {"turned": true} gives 0 degrees,
        // turned.
        if (!r.value("turned", json(false)).is_boolean()) return bad("rotation", "\"turned\" must be true or false");
        rot = {degrees.get<float>(), r.value("turned", false)};
      } else {
        return bad("rotation", expects);
      }
      o.setLocalRotation(rot);
    }
    if (desc.scale) {
      Vec2 s;
      if (std::string e = readNumbers(view(*desc.scale), &s.x, 2, 2); !e.empty()) return bad("scale", e);
      o.setLocalScale(s);
    }
    if (desc.active) {
      if (!desc.active->is_boolean()) return bad("active", "must be true or false");
      // Switched once every field is set: switching a template's object off
      // builds physics at once, which must not see an earlier object's body
      // before its own body type arrives.
      pendingActive_.push_back({&o, desc.active->get<bool>()});
    }
    return true;
  }

  // Keeps only the first error, since later ones may merely follow from it. It returns null so
  // that functions returning an object can fail in one statement. A message reads like: FILE:
  // object "Door": Body.mass: no such field.
  GameObject* fail(TreeContext& ctx, const std::string& object, const std::string& field, const std::string& what) {
    if (error_.empty())
      error_ = ctx.file() + ": object \"" + object + "\"" + (field.empty() ? "" : ": " + field) + ": " + what;
    return nullptr;
  }
  bool failField(PendingFields& p, const std::string& field, const std::string& what) {
    fail(*p.ctx, p.component->gameObject().path(), p.component->type().name + "." + field, what);
    return false;
  }

  Engine& engine_;
  std::optional<Engine::DeferFrees> hold_;  // nothing is freed while a tree is half built
  // Every object this build created, in creation order: what finish() hands to the engine and
  // abandon() discards.
  std::vector<GameObject*> built_;
  std::vector<PendingFields> pending_;
  std::vector<std::pair<GameObject*, bool>> pendingActive_;
  std::vector<std::unique_ptr<TreeContext>> contexts_;
  std::set<const Template*> checkedTemplates_;
  // Shared references that keep each template's data alive while pending_ points into it, even if
  // the assets register another template under the same name meanwhile.
  std::vector<TemplateRef> used_;
  std::string error_;
  bool ended_ = false;
};

}  // namespace

// Clones a template under `parent`, which may be null for a top object. Returns null on failure,
// with the error logged and nothing of the clone left. `t` must stay alive during the call,
// because its data is read in place.
GameObject* buildTemplate(Engine& engine, const Template& t, GameObject* parent, const Vec3* position,
                          const Rotation* rotation) {
  Builder b(engine);
  TreeContext& ctx = b.newContext(t.file, nullptr, nullptr);
  GameObject* root = nullptr;
  bool ok = false;
  std::string error;
  try {
    root = b.build(jsonOf(t.data), parent, ctx);
    if (root) {
      ctx.setRoot(root);
      // Applied after the tree has its own placement, so a position or rotation from the caller
      // replaces the template's; a null pointer leaves it as described.
      if (position) root->setPosition(*position);
      if (rotation) root->setRotation(*rotation);
    }
    ok = root && b.setFields() && b.resolveLoaded();
    if (ok) b.applyActive();
    ok = ok && b.checkData();
  } catch (const std::exception& e) {
    error = t.file + ": " + e.what();
  }
  if (!ok) {
    // An error the Builder recorded is more exact than an exception's text, so it goes first.
    engine.log().error(b.error().empty() ? error : b.error());
    b.abandon();
    return nullptr;
  }
  b.finish();
  return root;
}

// Builds the template only to let `read` look at it, then discards it whether or not that worked.
// The object has its fields set and names resolved, but "active" values are not applied, data is
// not checked and the engine is never told of its creation. The reference must not be kept after
// `read` returns.
bool inspectTemplate(Engine& engine, const Template& t, const std::function<void(const GameObject&)>& read,
                     std::string& error) {
  Builder b(engine);
  TreeContext& ctx = b.newContext(t.file, nullptr, nullptr);
  GameObject* root = nullptr;
  bool ok = false;
  try {
    root = b.build(jsonOf(t.data), nullptr, ctx);
    if (root) ctx.setRoot(root);
    ok = root && b.setFields() && b.resolveLoaded();
  } catch (const std::exception& e) {
    error = t.file + ": " + e.what();
  }
  if (ok) read(*root);
  else if (!b.error().empty()) error = b.error();
  b.abandon();
  return ok;
}

// Builds the new scene beside whatever the engine holds and calls `whenBuilt` only when
// everything, buttons included, has proved good. A failure before that discards the new objects,
// returns false and leaves the bindings untouched.
bool loadScene(Engine& engine, const json& scene, const std::string& file, std::string& error,
               const std::function<void()>& whenBuilt) {
  if (!scene.is_object() || !scene.contains("objects") || !scene["objects"].is_array()) {
    error = file + ": a scene needs an \"objects\" list";
    return false;
  }
  for (auto it = scene.begin(); it != scene.end(); ++it)
    if (it.key() != "objects" && it.key() != "buttons" && it.key() != "comment") {
      error = file + ": unknown key \"" + it.key() + "\" (a scene has \"objects\", \"buttons\" and \"comment\")";
      return false;
    }
  const Assets::Load load(engine.assets());  // a new load looks at the disk afresh
  Builder b(engine);
  std::vector<GameObject*> tops;
  // The context watches `tops` while the loop below fills it. By the time references are resolved,
  // all top objects are in it, including those listed after the object that refers to them.
  TreeContext& ctx = b.newContext(file, nullptr, &tops);
  bool ok = true;
  // The checks name every fault they know; a value of a type nobody
  // expected still must not escape as an exception.
  try {
  for (const json& desc : scene["objects"]) {
    GameObject* o = b.build(desc, nullptr, ctx);
    if (!o) {
      ok = false;
      break;
    }
    tops.push_back(o);
  }
  ok = ok && b.setFields() && b.resolveLoaded();
  if (ok) b.applyActive();
  ok = ok && b.checkData();
  // Collected here and handed to the engine only at the end, so a fault in a late binding does not
  // leave earlier ones installed.
  std::vector<Engine::ButtonBinding> bindings;
  if (ok && scene.contains("buttons") && !scene["buttons"].is_array()) {
    error = file + ": \"buttons\" must be a list of bindings";
    ok = false;
  }
  if (ok && scene.contains("buttons")) {
    for (const json& bj : scene["buttons"]) {
      Engine::ButtonBinding bind;
      std::string err;
      // A missing key reads as JSON null, which is no string, so one test catches both absent and
      // wrongly typed values. The object test must come first because value() throws on anything
      // else.
      if (!bj.is_object() || !bj.value("button", json()).is_string() || !bj.value("call", json()).is_string() ||
          !bj.value("target", json()).is_string()) {
        error = file + ": buttons: each binding needs \"button\", \"target\" and \"call\"";
        ok = false;
        break;
      }
      const DataReader in = DataReader(file, error).at("buttons: \"" + bj["button"].get<std::string>() + "\"");
      std::string on = "press";
      if (!in.keys(bj, "", {"button", "target", "call", "on", "arg", "comment"}) ||
          !in.getChoice(bj, "on", on, {"press", "release"})) {
        ok = false;
        break;
      }
      bind.button = bj["button"].get<std::string>();
      bind.onPress = on == "press";
      const std::string targetPath = bj["target"].get<std::string>(), call = bj["call"].get<std::string>();
      // Either step may fill `err`: the lookup when the target does not exist, bindCall() when the
      // target cannot take the call. A binding without "arg" passes JSON null.
      auto target = ctx.findObject(targetPath, err);
      if (target) err = bindCall(*target->get(), call, ownData(bj.value("arg", json())), bind.call);
      if (!err.empty()) {
        error = file + ": object \"" + targetPath + "\": buttons: \"" + bind.button + "\" calls " + call + ": " + err;
        ok = false;
        break;
      }
      bindings.push_back(std::move(bind));
    }
  }
  if (!ok) {
    // A fault in the buttons has already been written to `error`; one from the build phases is
    // still in the Builder.
    if (error.empty()) error = b.error();
    b.abandon();
    return false;
  }
  // The new buttons are bound after this callback, so clearing done in it cannot remove them.
  if (whenBuilt) b.withoutHold(whenBuilt);
  for (auto& bind : bindings) engine.bindButton(std::move(bind));
  } catch (const std::exception& e) {
    error = b.error().empty() ? file + ": " + e.what() : b.error();
    b.abandon();
    return false;
  }
  b.finish();
  return true;
}

// Turns exceptions into an ordinary failure with the template's file named. They can arise from
// the JSON reads in the check, for instance when a component's "type" is a number.
bool validateTemplate(Engine& engine, const Template& t, std::string& error) {
  try {
    return checkTemplate(engine, t, error);
  } catch (const std::exception& e) {
    error = t.file + ": " + e.what();
    return false;
  }
}

namespace {

// Checks structure only: that component types exist and that named fields exist and can be set.
// Whether the values fit their fields shows when the template is built. It creates no objects and
// stops at the first fault.
bool checkTemplate(Engine& engine, const Template& t, std::string& error) {
  // Walks the description: component types and field names must exist.
  std::function<bool(const json&, const std::string&, int)> check = [&](const json& desc, const std::string& path,
                                                                          int depth) {
    if (depth > 32) {
      error = t.file + ": templates nest too deeply";
      return false;
    }
    if (!desc.is_object()) {
      error = t.file + ": object \"" + path + "\": must be a JSON object";
      return false;
    }
    // Not following the nested template also means that one naming itself cannot make this walk
    // run on.
    if (desc.contains("template")) return true;  // checked when it is built
    if (desc.contains("name") && !desc["name"].is_string()) {
      error = t.file + ": object \"" + path + "/?\": \"name\" must be a string";
      return false;
    }
    // Builds the path shown in messages: a child "Arm" of the root "Player" is "Player/Arm", and
    // an unnamed object counts as "Object", as in build().
    const std::string here = path.empty() ? desc.value("name", std::string("Object")) : path + "/" + desc.value("name", std::string("Object"));
    static const json kNone = json::array();
    // Returns a reference to avoid copying the list; a missing key gives the shared empty array,
    // so the loops simply do nothing.
    const auto listOf = [&](const char* key) -> const json& {
      const auto it = desc.find(key);
      return it != desc.end() ? *it : kNone;
    };
    for (const json& c : listOf("components")) {
      // An entry that is not an object or has no "type" is looked up under the empty name, so it
      // is reported as a missing component type.
      const std::string type = c.is_object() ? c.value("type", std::string()) : std::string();
      const TypeInfo* info = engine.types().find(type);
      if (!info) {
        error = t.file + ": object \"" + here + "\": no component type \"" + type + "\"";
        return false;
      }
      for (auto it = c.begin(); it != c.end(); ++it) {
        // "enabled" is no reflected field, so it would fail the lookup; whether the component can
        // take it is tested in setFields().
        if (it.key() == "type" || it.key() == "enabled") continue;
        const FieldInfo* f = info->field(it.key());
        if (!f || !f->settable) {
          error = t.file + ": object \"" + here + "\": " + type + "." + it.key() + ": " +
                  (f ? "is run-time state and cannot be set" : "no such field");
          return false;
        }
      }
    }
    for (const json& child : listOf("children"))
      if (!check(child, here, depth + 1)) return false;
    return true;
  };
  return check(jsonOf(t.data), "", 0);
}

}  // namespace

}  // namespace cs
