#include "platform/core/reflect.h"

#include "platform/base/checked_json.h"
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

std::string vecFromJson(const json& j, float* out, int n, int required) {
  if (!j.is_array() || static_cast<int>(j.size()) < required || static_cast<int>(j.size()) > n)
    return "expects a list of " + std::to_string(required) + (required == n ? "" : " to " + std::to_string(n)) + " numbers";
  for (size_t i = 0; i < j.size(); ++i)
    if (!numberProblem(j[i]).empty()) return "expects numbers from -1e9 to 1e9";
  for (size_t i = 0; i < j.size(); ++i) out[i] = j[i].get<float>();
  return "";
}

std::string choiceProblem(const json& j, const std::vector<std::string>& names) {
  std::string list;
  for (size_t i = 0; i < names.size(); ++i)
    list += (i == 0 ? "" : i + 1 == names.size() ? " or " : ", ") + ("\"" + names[i] + "\"");
  if (!j.is_string()) return "expects " + list;
  for (const std::string& n : names)
    if (n == j.get_ref<const std::string&>()) return "";
  return safeDump(j) + " is not one of " + list;
}

std::string rangeProblem(const json& j, double min, double max) {
  if (j.is_array()) {
    for (const json& item : j)
      if (std::string e = rangeProblem(item, min, max); !e.empty()) return e;
    return "";
  }
  if (!j.is_number()) return "";  // the field's own check names the type
  return numberProblem(j, min, max);
}

std::string wholeNumberProblem(const json& j, long long min, long long max) {
  const std::string range = "expects a whole number from " + std::to_string(min) + " to " + std::to_string(max);
  if (j.is_number_unsigned()) return j.get<unsigned long long>() <= static_cast<unsigned long long>(max) ? "" : range;
  if (!j.is_number_integer()) return "expects a whole number";
  const long long v = j.get<long long>();
  return v >= min && v <= max ? "" : range;
}

std::string finiteNumberProblem(const json& j) { return numberProblem(j); }

std::string FieldTraits<LayerMask>::fromJson(LayerMask& m, const json& j, LoadContext& ctx) {
  if (j.is_number_unsigned() || j.is_number_integer()) {
    if (std::string e = wholeNumberProblem(j, 0, 0xFFFFFFFFll); !e.empty()) return e;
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

std::string componentRefFromJson(ObjectRef& object, const json& j, LoadContext& ctx) {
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

std::string FieldTraits<ObjectRef>::fromJson(ObjectRef& r, const json& j, LoadContext& ctx) {
  return componentRefFromJson(r, j, ctx);
}

json FieldTraits<ObjectRef>::toJson(const ObjectRef& r, const DumpContext* ctx) {
  GameObject* o = r.get();
  return o && ctx ? ctx->objectPath(o) : json();
}

std::string FieldTraits<TemplateRef>::fromJson(TemplateRef& t, const json& j, LoadContext& ctx) {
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

std::string findOperation(const TypeInfo& type, std::string_view operation, const OpInfo*& out) {
  out = type.op(operation);
  return out ? "" : type.name + " has no operation \"" + std::string(operation) + "\"";
}

std::string bindCall(GameObject& target, std::string_view componentDotOp, const json& arg, BoundCall& out) {
  const std::string name(componentDotOp);
  const size_t dot = name.find('.');
  if (dot == std::string::npos || dot == 0 || dot + 1 == name.size())
    return "\"" + name + "\" is not Component.Operation";
  const std::string type = name.substr(0, dot);
  Component* comp = target.findComponent(type);
  if (!comp) return "object \"" + target.path() + "\" has no component \"" + type + "\"";
  const OpInfo* op = nullptr;
  if (std::string err = findOperation(comp->type(), name.substr(dot + 1), op); !err.empty()) return err;
  if (std::string err = op->checkArg(arg); !err.empty()) return name + " " + err;
  out.target = target.ref();
  out.component = type;
  out.op = op;
  out.arg = arg;
  return "";
}

bool EventCall::invokeWith(const json& value) const {
  GameObject* t = target.get();
  Component* comp = t ? t->findComponent(component) : nullptr;
  if (!comp) return false;
  op->call(*comp, value);
  return true;
}

bool EventCall::invoke() const { return invokeWith(arg); }

std::string FieldTraits<EventList>::fromJson(EventList& e, const json& j, LoadContext& ctx) {
  if (!j.is_array()) return "expects a list of calls";
  EventList list;
  for (size_t i = 0; i < j.size(); ++i) {
    const json& c = j[i];
    const std::string where = "call " + std::to_string(i) + ": ";
    if (!c.is_object() || !c.contains("target") || !c.contains("call") || !c["call"].is_string())
      return where + "expects {\"target\": PATH, \"call\": \"Component.Operation\", \"arg\": ...}";
    ObjectRef targetRef;
    if (std::string err = componentRefFromJson(targetRef, c["target"], ctx); !err.empty()) return where + err;
    GameObject* target = targetRef.get();
    if (!target) return where + "has no target";
    EventCall call;
    if (std::string err = bindCall(*target, c["call"].get<std::string>(), c.value("arg", json()), call); !err.empty())
      return where + err;
    list.calls.push_back(std::move(call));
  }
  e = std::move(list);
  return "";
}

json FieldTraits<EventList>::toJson(const EventList& e, const DumpContext* ctx) {
  json a = json::array();
  for (const EventCall& c : e.calls) {
    json item = {{"target", FieldTraits<ObjectRef>::toJson(c.target, ctx)}, {"call", c.component + "." + c.op->name}};
    if (!c.arg.is_null()) item["arg"] = c.arg;
    a.push_back(item);
  }
  return a;
}

void EventList::invokeWith(const json& value) const {
  for (const EventCall& c : calls) {
    // The value goes only to operations that take that kind of argument.
    const json& arg = !c.arg.is_null() || c.op->checkArg(value).size() ? c.arg : value;
    c.invokeWith(arg);
  }
}

void EventList::invoke() const {
  for (const EventCall& c : calls) c.invoke();
}

}  // namespace cs
