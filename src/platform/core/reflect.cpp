/*
 * Turns JSON values into typed fields and back, and resolves names to types, fields and
 * operations. The checks and readers return an empty string on success and a message otherwise,
 * and the field readers store their result only after the whole input has passed, so bad input
 * leaves the old value. Event calls are bound while loading: bindCall checks the operation and its
 * argument once, and each invocation then looks up the target and component afresh.
 */
#include "platform/core/reflect.h"

#include "platform/base/checked_json.h"
#include "platform/core/data_json.h"
#include "platform/core/game_object.h"

namespace cs {

const FieldInfo* TypeInfo::field(std::string_view n) const {
  for (const FieldInfo& f : fields)
    if (f.name == n) return &f;
  return nullptr;
}

const OpInfo* TypeInfo::op(std::string_view n) const {
  for (const OpInfo& o : ops)
    if (o.name == n) return &o;
  return nullptr;
}

const TypeInfo* TypeRegistry::find(std::string_view name) const {
  for (const auto& t : byName_)
    if (t->name == name) return t.get();
  return nullptr;
}

std::unique_ptr<StateBehaviour> TypeRegistry::makeStateBehaviour(std::string_view name) const {
  for (const auto& [n, make] : stateBehaviours_)
    if (n == name) return make();
  return nullptr;
}

void TypeRegistry::resetCounters() const {
  for (const auto& t : byName_)
    for (const CounterInfo& c : t->counters) c.reset();
}

// The caller provides room for n floats. With required 2 and n 3, a list of two numbers fills
// out[0] and out[1] and leaves out[2] as it was, so defaults must be in place beforehand.
std::string readNumbers(DataView in, float* out, int n, int required) {
  const json& j = jsonOf(in);
  if (!j.is_array() || static_cast<int>(j.size()) < required || static_cast<int>(j.size()) > n)
    return "expects a list of " + std::to_string(required) + (required == n ? "" : " to " + std::to_string(n)) + " numbers";
  // All items are checked before the first is stored, so a bad third number does not leave two new
  // ones behind.
  for (size_t i = 0; i < j.size(); ++i)
    if (!numberProblem(j[i]).empty()) return "expects numbers from -1e9 to 1e9";
  for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
  return "";
}

void writeNumbers(const float* v, int n, DataSlot out) {
  out.makeList();
  for (int i = 0; i < n; ++i) out.append().set(v[i]);
}

std::string choiceProblem(DataView in, const std::vector<std::string>& names) {
  const json& j = jsonOf(in);
  std::string list;
  // Names a, b and c read as "a", "b" or "c".
  for (size_t i = 0; i < names.size(); ++i)
    list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + names[i] + "\"");
  if (!j.is_string()) return "expects " + list;
  for (const std::string& n : names)
    if (n == j.get_ref<const std::string&>()) return "";
  return safeDump(j) + " is not one of " + list;
}

// Lists are checked item by item, to any depth, and the first problem found is returned.
std::string rangeProblem(DataView in, double min, double max) {
  const json& j = jsonOf(in);
  if (j.is_array()) {
    for (const json& item : j)
      if (std::string e = rangeProblem(view(item), min, max); !e.empty()) return e;
    return "";
  }
  if (!j.is_number()) return "";  // the field's own check names the type
  return numberProblem(j, min, max);
}

std::string wholeNumberProblem(DataView in, long long min, long long max) {
  const json& j = jsonOf(in);
  const std::string range = "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  if (j.is_number_unsigned()) return j.get<unsigned long long>() <= static_cast<unsigned long long>(max) ? "" : range;
  // Goes by how the number is stored, not by its fraction, so 2.0 is refused as well.
  if (!j.is_number_integer()) return "expects a whole number";
  const long long v = j.get<long long>();
  return v >= min && v <= max ? "" : range;
}

std::string finiteNumberProblem(DataView j) { return numberProblem(jsonOf(j)); }

// A number is taken as the bits themselves, so 5 selects layers 0 and 2. A list is gathered in a
// local mask first, so an unknown name halfway through leaves m unchanged.
std::string FieldTraits<LayerMask>::read(LayerMask& m, DataView in, LoadContext& ctx) {
  const json& j = jsonOf(in);
  if (j.is_number_unsigned() || j.is_number_integer()) {
    // The bound keeps the conversion to 32 bits below from dropping high bits.
    if (std::string e = wholeNumberProblem(in, 0, 0xFFFFFFFFll); !e.empty()) return e;
    m.bits = j.get<uint32_t>();
    return "";
  }
  if (!j.is_array()) return "expects a list of layer names";
  LayerMask mask;
  for (const json& name : j) {
    if (!name.is_string()) return "expects layer names";
    std::string err;
    auto layer = ctx.findLayer(name.get<std::string>(), err);
    if (!layer) return err;
    mask.bits |= 1u << *layer;
  }
  m = mask;
  return "";
}

// Null and the empty string both clear the reference and count as success, so a caller that needs
// an object must test the result itself.
std::string readObjectPath(ObjectRef& object, DataView in, LoadContext& ctx) {
  const json& j = jsonOf(in);
  if (j.is_null() || (j.is_string() && j.get<std::string>().empty())) {
    object = ObjectRef();
    return "";
  }
  if (!j.is_string()) return "expects the path of an object";
  std::string err;
  auto found = ctx.findObject(j.get<std::string>(), err);
  if (!found) return err;
  object = *found;
  return "";
}

std::string FieldTraits<ObjectRef>::read(ObjectRef& r, DataView j, LoadContext& ctx) { return readObjectPath(r, j, ctx); }

// Writes null when there is no object, no context to name it, or no path for it in that context.
void writeObjectPath(const GameObject* object, DataSlot out, const DumpContext* ctx) {
  std::optional<std::string> path;
  if (object && ctx) path = ctx->objectPath(object);
  if (path) out.set(*path);
  else out.setNull();
}

void FieldTraits<ObjectRef>::write(const ObjectRef& r, DataSlot out, const DumpContext* ctx) {
  // get() gives null once the object is gone, so a stale reference is written as null.
  writeObjectPath(r.get(), out, ctx);
}

// Only null clears the reference here; an empty string is looked up like any other name.
std::string FieldTraits<TemplateRef>::read(TemplateRef& t, DataView in, LoadContext& ctx) {
  const json& j = jsonOf(in);
  if (j.is_null()) {
    t.reset();
    return "";
  }
  if (!j.is_string()) return "expects a template name";
  std::string err;
  auto found = ctx.findTemplate(j.get<std::string>(), err);
  if (!found) return err;
  t = *found;
  return "";
}

// On failure out is set to null, not left alone. On success it points at the type's own entry,
// which has to outlive whoever keeps the pointer.
std::string findOperation(const TypeInfo& type, std::string_view operation, const OpInfo*& out) {
  out = type.op(operation);
  return out ? "" : type.name + " has no operation \"" + std::string(operation) + "\"";
}

// Splits at the first dot: "Door.Open" gives component "Door" and operation "Open", while "A.B.C"
// asks A for "B.C". A dot at either end is refused, since one half would be empty. Nothing is
// written to out until every check has passed.
std::string bindCall(GameObject& target, std::string_view componentDotOp, const DataValue& arg, BoundCall& out) {
  const std::string name(componentDotOp);
  const size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
    return "\"" + name + "\" is not Component.Operation";
  const std::string type = name.substr(0, dot);
  Component* comp = target.findComponent(type);
  if (!comp) return "object \"" + target.path() + "\" has no component \"" + type + "\"";
  const OpInfo* op = nullptr;
  if (std::string err = findOperation(comp->type(), name.substr(dot + 1), op); !err.empty()) return err;
  if (std::string err = op->checkArg(arg.view()); !err.empty()) return name + " " + err;
  out.target = target.ref();
  // The component is kept by name, not by pointer, so invokeWith can notice that it is no longer
  // there.
  out.component = type;
  out.op = op;
  out.arg = arg;
  return "";
}

// Returns false without calling anything when the target or its component is gone. The operation
// bound earlier still fits, because the component is found by the same type name. The value is not
// checked here, so callers pass one that checkArg has judged.
bool EventCall::invokeWith(DataView value) const {
  GameObject* t = target.get();
  Component* comp = t ? t->findComponent(component) : nullptr;
  if (!comp) return false;
  op->call(*comp, value);
  return true;
}

bool EventCall::invoke() const { return invokeWith(arg.view()); }

std::string FieldTraits<EventList>::read(EventList& e, DataView in, LoadContext& ctx) {
  const json& j = jsonOf(in);
  if (!j.is_array()) return "expects a list of calls";
  EventList list;
  for (size_t i = 0; i < j.size(); ++i) {
    const json& c = j[i];
    // Counts from zero: a problem in the second call starts with "call 1: ".
    const std::string where = "call " + std::to_string(i) + ": ";
    if (!c.is_object() || !c.contains("target") || !c.contains("call") || !c["call"].is_string())
      return where + "expects {\"target\": PATH, \"call\": \"Component.Operation\", \"arg\": ...}";
    ObjectRef targetRef;
    if (std::string err = readObjectPath(targetRef, view(c["target"]), ctx); !err.empty()) return where + err;
    GameObject* target = targetRef.get();
    // Needed although the path was read without error, because null and empty paths give an empty
    // reference.
    if (!target) return where + "has no target";
    EventCall call;
    // A missing "arg" becomes null and still goes through the operation's argument check.
    if (std::string err = bindCall(*target, c["call"].get<std::string>(), ownData(c.value("arg", json())), call); !err.empty())
      return where + err;
    list.calls.push_back(std::move(call));
  }
  e = std::move(list);
  return "";
}

void FieldTraits<EventList>::write(const EventList& e, DataSlot out, const DumpContext* ctx) {
  out.makeList();
  for (const EventCall& c : e.calls) {
    DataSlot item = out.append();
    FieldTraits<ObjectRef>::write(c.target, item.key("target"), ctx);
    item.key("call").set(c.component + "." + c.op->name);
    // Left out when null, which reads back as the same null argument.
    if (!c.arg.isNull()) item.key("arg").set(c.arg.view());
  }
}

// An argument set in the data wins over the value passed in. Invoked with 3, a call bound with 7
// gets 7, a call without an argument gets 3 if its operation accepts it, and otherwise gets its
// own null.
void EventList::invokeWith(const DataValue& value) const {
  for (const EventCall& c : calls) {
    // The value goes only to operations that take that kind of argument.
    const DataValue& arg = !c.arg.isNull() || c.op->checkArg(value.view()).size() ? c.arg : value;
    c.invokeWith(arg.view());
  }
}

void EventList::invoke() const {
  // The result is dropped, so a call whose target is gone does not stop the ones after it.
  for (const EventCall& c : calls) c.invoke();
}

}  // namespace cs
