// Level data sets a component reference (a rigid body, a sound source, an
// animation controller ...) by the path of the object that carries it.
#pragma once

#include "platform/core/game_object.h"
#include "platform/core/reflect.h"

namespace cs {

template <class T>
struct FieldTraits<Ref<T>> {
  static constexpr bool kRefersToObject = true;
  static std::string fromJson(Ref<T>& out, const json& j, LoadContext& ctx) {
    ObjectRef object;
    if (std::string err = componentRefFromJson(object, j, ctx); !err.empty()) return err;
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
  static json toJson(const Ref<T>& r, const DumpContext* ctx) {
    T* c = r.get();
    return c && ctx ? ctx->objectPath(&c->gameObject()) : json();
  }
};

}  // namespace cs
