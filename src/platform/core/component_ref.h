// Level data sets a component reference (a rigid body, a sound source, an
// animation controller ...) by the path of the object that carries it.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

namespace cs {

template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr bool kRefersToObject = true;
  static std::string read(Ref<T>& out, DataView j, LoadContext& ctx) {
    ObjectRef object;
    if (std::string err = readObjectPath(object, j, ctx); !err.empty()) return err;
    GameObject* o = object.get();
    if (!o) {
      out = Ref<T>();
      return "";
    }
    T* c = o->getComponent<T>();
    if (!c) return "object \"" + o->path() + "\" has no " + T::kTypeName;
    out = Ref<T>(c);
    return "";
  }
  static void write(const Ref<T>& r, DataSlot out, const DumpContext* ctx) {
    T* c = r.get();
    writeObjectPath(c ? &c->gameObject() : nullptr, out, ctx);
  }
};

}  // namespace cs
