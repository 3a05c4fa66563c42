// Reflection: each component type describes its fields and public operations
// once, beside their declarations. The same description serves level data,
// the headless dump, event lists, animation events and UI bindings.
//
//   void CatControl::describe(Describe<CatControl>& d) {
//     d.field("moveSpeed", &CatControl::moveSpeed)
//      .state("dirX", &CatControl::dirX)          // run-time state: dumped, not settable
//      .counter("onground", &CatControl::onground) // shared counter (static member)
//      .op("JumpUp", &CatControl::JumpUp);
//   }
#pragma once

#include <climits>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/animation/state_behaviour.h"
#include "platform/core/component.h"
#include "platform/core/data.h"
#include "platform/core/handle.h"
#include "platform/base/math.h"

namespace cs {

class Component;
struct Template;
struct OpInfo;
struct TypeInfo;
class TypeRegistry;

// A template object by name, as level data names it.
using TemplateRef = std::shared_ptr<const Template>;

// A set of physics layers (bit i = layer i).
struct LayerMask {
  uint32_t bits = 0;
  bool contains(int layer) const { return layer >= 0 && layer < 32 && (bits >> layer) & 1u; }
  bool operator==(const LayerMask&) const = default;
};

// A bound call: a public operation of a component on some scene object,
// with an optional fixed argument, resolved once from its
// "Component.Operation" name (see bindCall).
struct EventCall {
  ObjectRef target;
  std::string component;
  const OpInfo* op = nullptr;
  DataValue arg;  // null when the call has no argument

  // Makes the call with the fixed argument, or with `arg` instead; false
  // (and nothing happens) when the target or its component is gone.
  bool invoke() const;
  bool invokeWith(DataView arg) const;
};
using BoundCall = EventCall;

// The one resolver from a "Component.Operation" name to a bound call, used
// by level data (event lists, button bindings), animation events, delayed
// calls, Engine::call and the headless runner, so every caller words its
// errors alike. Returns "" and fills `out`, or one line saying what is
// wrong: "\"Probe.Explode\" ...: Probe has no operation \"Explode\"".
std::string bindCall(GameObject& target, std::string_view componentDotOp, const DataValue& arg, BoundCall& out);
// An operation of one type by name, for calls of a behaviour's own
// operations. Returns "" and fills `out`, or the error in the same words.
std::string findOperation(const TypeInfo& type, std::string_view operation, const OpInfo*& out);
struct EventList {
  std::vector<EventCall> calls;
  // Makes the calls in order; a call whose target is gone is skipped.
  void invoke() const;
  // The same, handing `value` to each call that has no fixed argument (a
  // slider's new value, a field's text).
  void invokeWith(const DataValue& value) const;
};

// What field setters need while level data loads: references resolve against
// the objects being loaded, templates and layers against the game's data.
class LoadContext {
 public:
  virtual ~LoadContext() = default;
  // Each returns nullopt and fills `error` when the name does not resolve.
  virtual std::optional<ObjectRef> findObject(const std::string& path, std::string& error) = 0;
  virtual std::optional<TemplateRef> findTemplate(const std::string& name, std::string& error) = 0;
  virtual std::optional<int> findLayer(const std::string& name, std::string& error) = 0;
  virtual const TypeRegistry& types() const = 0;
};

// What the dump needs to turn references back into names.
class DumpContext {
 public:
  virtual ~DumpContext() = default;
  virtual std::optional<std::string> objectPath(const GameObject* object) const = 0;  // nullopt when none
};

// Reading one field type from data and writing it to the dump:
//   static std::string read(T& out, DataView in, LoadContext& ctx);  // "" or what is wrong
//   static void write(const T& value, DataSlot out, const DumpContext* ctx);
// Specialised per type below.
template <class T, class = void>
struct FieldTraits;

// What a field holds, for editors that offer a picker per kind: a reference
// to one scene object (or a component on it), a list of them, or a value.
enum class FieldShape { Value, Object, ObjectList };

struct FieldInfo {
  std::string name;
  bool settable = true;  // false for run-time state
  FieldShape shape = FieldShape::Value;
  std::vector<std::string> choices;  // the only names a string field takes (empty: any)
  // Returns an empty string on success, else what was wrong with the value.
  std::function<std::string(Component&, DataView, LoadContext&)> set;
  std::function<void(const Component&, DataSlot, const DumpContext&)> get;
};

struct OpInfo {
  std::string name;
  std::string argType;  // "", "int", "float", "bool", "string"
  // Checks a fixed argument from data against the operation's parameter.
  std::function<std::string(DataView)> checkArg;
  std::function<void(Component&, DataView)> call;
};

struct CounterInfo {
  std::string name;
  std::function<void(DataSlot)> get;
  std::function<void()> reset;  // back to zero, as at app start
};

struct TypeInfo {
  std::string name;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<OpInfo> ops;
  std::vector<CounterInfo> counters;
  BehaviourEntries entries;  // which per-step entries the type implements

  const FieldInfo* field(std::string_view n) const;
  const OpInfo* op(std::string_view n) const;
};

// Why `j` is not one of `names` / has a number outside [min, max] ("" when fine).
std::string choiceProblem(DataView j, const std::vector<std::string>& names);
std::string rangeProblem(DataView j, double min, double max);

template <class T>
class Describe {
 public:
  explicit Describe(TypeInfo& info) : info_(info) {}

  // A design value: set by level data, dumped.
  template <class V, class C>
  Describe& field(std::string name, V C::*member) {
    info_.fields.push_back(makeField(std::move(name), member, true));
    return *this;
  }
  // Run-time state: dumped, but level data may not set it.
  template <class V, class C>
  Describe& state(std::string name, V C::*member) {
    info_.fields.push_back(makeField(std::move(name), member, false));
    return *this;
  }
  // The field just described takes only one of `names` (an enum in data):
  // any other string is a load error, never a default.
  Describe& oneOf(std::vector<std::string> names) {
    FieldInfo& f = info_.fields.back();
    f.choices = names;
    f.set = [inner = std::move(f.set), names = std::move(names)](Component& c, DataView j, LoadContext& ctx) {
      if (std::string e = choiceProblem(j, names); !e.empty()) return e;
      return inner(c, j, ctx);
    };
    return *this;
  }
  // The numbers of the field just described (each one, for a vector or a
  // list) lie within [min, max]: sizes above zero, factors in range.
  Describe& range(double min, double max) {
    FieldInfo& f = info_.fields.back();
    f.set = [inner = std::move(f.set), min, max](Component& c, DataView j, LoadContext& ctx) {
      if (std::string e = rangeProblem(j, min, max); !e.empty()) return e;
      return inner(c, j, ctx);
    };
    return *this;
  }
  // A shared counter: a static member that lives for the whole run.
  template <class V>
  Describe& counter(std::string name, V* staticMember) {
    info_.counters.push_back({info_.name + "." + name,
                              [staticMember](DataSlot out) { FieldTraits<V>::write(*staticMember, out, nullptr); },
                              [staticMember] { *staticMember = V{}; }});
    return *this;
  }
  // A public operation callable by name, with no argument or one plain one.
  template <class R>
  Describe& op(std::string name, R (T::*fn)()) {
    info_.ops.push_back({std::move(name), "", [](DataView a) { return a.isNull() ? std::string() : std::string("takes no argument"); },
                         [fn](Component& c, DataView) { (static_cast<T&>(c).*fn)(); }});
    return *this;
  }
  template <class R, class A>
  Describe& op(std::string name, R (T::*fn)(A)) {
    using Arg = std::remove_cvref_t<A>;
    info_.ops.push_back({std::move(name), argName<Arg>(), [](DataView a) { return checkArg<Arg>(a); },
                         [fn](Component& c, DataView a) { (static_cast<T&>(c).*fn)(argValue<Arg>(a)); }});
    return *this;
  }

 private:
  template <class V, class C>
  static FieldInfo makeField(std::string name, V C::*member, bool settable) {
    static_assert(std::is_base_of_v<C, T>, "a field of the described class or its base");
    FieldInfo f;
    f.name = std::move(name);
    f.settable = settable;
    f.shape = shapeOf<V>();
    f.set = [member](Component& c, DataView j, LoadContext& ctx) {
      return FieldTraits<V>::read(static_cast<C&>(static_cast<T&>(c)).*member, j, ctx);
    };
    f.get = [member](const Component& c, DataSlot out, const DumpContext& ctx) {
      FieldTraits<V>::write(static_cast<const C&>(static_cast<const T&>(c)).*member, out, &ctx);
    };
    return f;
  }
  template <class V>
  static constexpr FieldShape shapeOf() {
    if constexpr (requires { FieldTraits<V>::kRefersToObject; }) return FieldShape::Object;
    else if constexpr (requires { FieldTraits<typename V::value_type>::kRefersToObject; })
      return FieldShape::ObjectList;
    else return FieldShape::Value;
  }
  template <class A>
  static std::string argName() {
    if constexpr (std::is_same_v<A, bool>) return "bool";
    else if constexpr (std::is_integral_v<A>) return "int";
    else if constexpr (std::is_floating_point_v<A>) return "float";
    else {
      static_assert(std::is_same_v<A, std::string>, "operation arguments are bool, int, float or string");
      return "string";
    }
  }
  template <class A>
  static std::string checkArg(DataView a) {
    // A missing argument is allowed: the operation gets the type's zero value.
    if (a.isNull()) return "";
    if constexpr (std::is_same_v<A, bool>) return a.isBool() ? "" : "expects a bool argument";
    else if constexpr (std::is_integral_v<A>) return a.isInteger() ? "" : "expects an int argument";
    else if constexpr (std::is_floating_point_v<A>) return a.isNumber() ? "" : "expects a number argument";
    else return a.isString() ? "" : "expects a string argument";
  }
  template <class A>
  static A argValue(DataView a) {
    if (a.isNull()) return A{};
    if constexpr (std::is_same_v<A, bool>) return a.asBool();
    else if constexpr (std::is_integral_v<A>) return static_cast<A>(a.asInt());
    else if constexpr (std::is_floating_point_v<A>) return static_cast<A>(a.asDouble());
    else return a.asString();
  }

  TypeInfo& info_;
};

// The one list of every component type the game knows, by class name. An
// object, not a global: each test can build its own.
class TypeRegistry {
 public:
  template <class T>
  void add(std::string name) {
    auto info = std::make_unique<TypeInfo>();
    info->name = std::move(name);
    info->create = [] { return std::make_unique<T>(); };
    info->entries = entriesOf<T>();
    Describe<T> d(*info);
    T::describe(d);
    byName_.push_back(std::move(info));
  }
  const TypeInfo* find(std::string_view name) const;

  // Game code attached to animation states, by name.
  template <class T>
  void addStateBehaviour(std::string name) {
    stateBehaviours_.push_back({std::move(name), [] { return std::unique_ptr<StateBehaviour>(new T()); }});
  }
  std::unique_ptr<StateBehaviour> makeStateBehaviour(std::string_view name) const;
  const std::vector<std::unique_ptr<TypeInfo>>& all() const { return byName_; }
  // Sets every shared counter back to zero, as at app start.
  void resetCounters() const;

 private:
  std::vector<std::unique_ptr<TypeInfo>> byName_;  // registration order
  std::vector<std::pair<std::string, std::function<std::unique_ptr<StateBehaviour>()>>> stateBehaviours_;
};

// ---- field types --------------------------------------------------------

// Why `j` is not a whole number within [min, max] / a finite number within
// the data limit (1e9 either way).
std::string wholeNumberProblem(DataView j, long long min, long long max);
std::string finiteNumberProblem(DataView j);

template <class T>
struct FieldTraits<T, std::enable_if_t<std::is_arithmetic_v<T>>> {
  static std::string read(T& out, DataView j, LoadContext&) {
    if constexpr (std::is_same_v<T, bool>) {
      if (!j.isBool()) return "expects true or false";
      out = j.asBool();
    } else if constexpr (std::is_integral_v<T>) {
      using L = std::numeric_limits<T>;
      const long long lo = static_cast<long long>(L::min());
      const long long hi = L::max() > static_cast<unsigned long long>(LLONG_MAX) ? LLONG_MAX : static_cast<long long>(L::max());
      if (std::string e = wholeNumberProblem(j, lo, hi); !e.empty()) return e;
      out = static_cast<T>(j.asInt());
    } else {
      if (std::string e = finiteNumberProblem(j); !e.empty()) return e;
      if constexpr (std::is_same_v<T, float>) out = j.asFloat();
      else out = static_cast<T>(j.asDouble());
    }
    return "";
  }
  static void write(const T& v, DataSlot out, const DumpContext*) { out.set(v); }
};

template <>
struct FieldTraits<std::string> {
  static std::string read(std::string& out, DataView j, LoadContext&) {
    if (!j.isString()) return "expects a string";
    out = j.asString();
    return "";
  }
  static void write(const std::string& v, DataSlot out, const DumpContext*) { out.set(v); }
};

// Reads 2 to n numbers into out[0..n) / writes n of them.
std::string readNumbers(DataView j, float* out, int n, int required);
void writeNumbers(const float* v, int n, DataSlot out);
template <>
struct FieldTraits<Vec2> {
  static std::string read(Vec2& v, DataView j, LoadContext&) { return readNumbers(j, &v.x, 2, 2); }
  static void write(const Vec2& v, DataSlot out, const DumpContext*) { writeNumbers(&v.x, 2, out); }
};
template <>
struct FieldTraits<Vec3> {
  static std::string read(Vec3& v, DataView j, LoadContext&) { return readNumbers(j, &v.x, 3, 2); }
  static void write(const Vec3& v, DataSlot out, const DumpContext*) { writeNumbers(&v.x, 3, out); }
};
template <>
struct FieldTraits<Color> {
  static std::string read(Color& c, DataView j, LoadContext&) { return readNumbers(j, &c.r, 4, 3); }
  static void write(const Color& c, DataSlot out, const DumpContext*) { writeNumbers(&c.r, 4, out); }
};
template <>
struct FieldTraits<LayerMask> {
  static std::string read(LayerMask& m, DataView j, LoadContext& ctx);
  static void write(const LayerMask& m, DataSlot out, const DumpContext*) { out.set(m.bits); }
};
template <>
struct FieldTraits<ObjectRef> {
  static constexpr bool kRefersToObject = true;
  static std::string read(ObjectRef& r, DataView j, LoadContext& ctx);
  static void write(const ObjectRef& r, DataSlot out, const DumpContext* ctx);
};
template <>
struct FieldTraits<TemplateRef> {
  static std::string read(TemplateRef& t, DataView j, LoadContext& ctx);
  static void write(const TemplateRef& t, DataSlot out, const DumpContext*);
};
template <>
struct FieldTraits<EventList> {
  static std::string read(EventList& e, DataView j, LoadContext& ctx);
  static void write(const EventList& e, DataSlot out, const DumpContext* ctx);
};
template <class V>
struct FieldTraits<std::vector<V>> {
  static std::string read(std::vector<V>& out, DataView j, LoadContext& ctx) {
    if (!j.isList()) return "expects a list";
    std::vector<V> items(j.size());
    for (size_t i = 0; i < items.size(); ++i) {
      std::string err = FieldTraits<V>::read(items[i], j.item(i), ctx);
      if (!err.empty()) return "item " + std::to_string(i) + ": " + err;
    }
    out = std::move(items);
    return "";
  }
  static void write(const std::vector<V>& v, DataSlot out, const DumpContext* ctx) {
    out.makeList();
    for (const auto& item : v) FieldTraits<V>::write(item, out.append(), ctx);
  }
};

// Resolves an object path and picks the component named by T::kTypeName on it.
std::string readObjectPath(ObjectRef& object, DataView j, LoadContext& ctx);
// Writes the path of `object` (null when none).
void writeObjectPath(const GameObject* object, DataSlot out, const DumpContext* ctx);

}  // namespace cs
