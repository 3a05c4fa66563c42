// Records and enumerations as field values: a small struct that level data
// writes as a JSON object (a wave, one entry of a wave), and an enumeration
// written by name. Each describes itself once, like a behaviour:
//
//   struct Entry {
//     cs::TemplateRef what;
//     Side side = Side::Left;
//     float wait = 0;
//     static void describe(cs::RecordDescribe<Entry>& d) {
//       d.field("what", &Entry::what).field("side", &Entry::side).field("wait", &Entry::wait);
//     }
//   };
//   template <> struct cs::EnumNames<Side> {
//     static constexpr const char* names[] = {"Left", "Right"};  // value i is names[i]
//     static constexpr bool anyNumber = false;  // true: whole numbers outside the names load too
//   };
//
// A key the record does not declare, a wrongly typed value or an unknown
// enumeration name is a load error naming the key; keys left out keep the
// record's defaults.
#pragma once

#include <cstdint>
#include <functional>
#include <iterator>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/core/reflect.h"

namespace cs {

template <class R>
class RecordDescribe {
 public:
  template <class V>
  RecordDescribe& field(std::string name, V R::*member) {
    Item item;
    item.name = std::move(name);
    item.set = [member](R& r, DataView j, LoadContext& ctx) { return FieldTraits<V>::read(r.*member, j, ctx); };
    item.get = [member](const R& r, DataSlot out, const DumpContext* ctx) { FieldTraits<V>::write(r.*member, out, ctx); };
    items_.push_back(std::move(item));
    return *this;
  }

  struct Item {
    std::string name;
    std::function<std::string(R&, DataView, LoadContext&)> set;
    std::function<void(const R&, DataSlot, const DumpContext*)> get;
  };
  const std::vector<Item>& items() const { return items_; }

 private:
  std::vector<Item> items_;
};

template <class R>
const RecordDescribe<R>& recordDescription() {
  static const RecordDescribe<R> d = [] {
    RecordDescribe<R> out;
    R::describe(out);
    return out;
  }();
  return d;
}

template <class R>
concept DescribedRecord = requires(RecordDescribe<R>& d) { R::describe(d); };

template <DescribedRecord R>
struct FieldTraits<R> {
  static std::string read(R& out, DataView j, LoadContext& ctx) {
    if (!j.isObject()) return "expects an object";
    const auto& items = recordDescription<R>().items();
    R r = out;
    for (const auto& [key, value] : j.entries()) {
      if (key == "comment") continue;
      const typename RecordDescribe<R>::Item* item = nullptr;
      for (const auto& i : items)
        if (i.name == key) item = &i;
      if (!item) return "unknown key \"" + key + "\"";
      if (std::string err = item->set(r, value, ctx); !err.empty()) return "\"" + key + "\": " + err;
    }
    out = std::move(r);
    return "";
  }
  static void write(const R& r, DataSlot out, const DumpContext* ctx) {
    out.makeObject();
    for (const auto& i : recordDescription<R>().items()) i.get(r, out.key(i.name), ctx);
  }
};

// Names of an enumeration's values 0, 1, 2 ... (specialised per enumeration).
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires { EnumNames<E>::names; };

template <NamedEnum E>
struct FieldTraits<E> {
  static constexpr int count() { return static_cast<int>(std::size(EnumNames<E>::names)); }
  static std::string read(E& out, DataView j, LoadContext&) {
    if (j.isString()) {
      const std::string& s = j.asString();
      for (int i = 0; i < count(); ++i)
        if (s == EnumNames<E>::names[i]) {
          out = static_cast<E>(i);
          return "";
        }
      std::string known;
      for (int i = 0; i < count(); ++i) known += std::string(i ? ", " : "") + EnumNames<E>::names[i];
      return "unknown value \"" + s + "\" (one of " + known + ")";
    }
    if (j.isInteger()) {
      const long long n = j.asInt();
      if ((n >= 0 && n < count()) || (EnumNames<E>::anyNumber && n >= INT32_MIN && n <= INT32_MAX)) {
        out = static_cast<E>(static_cast<int>(n));
        return "";
      }
      return "number " + std::to_string(n) + " is not a value (0 to " + std::to_string(count() - 1) + ")";
    }
    return "expects a value name";
  }
  static void write(const E& v, DataSlot out, const DumpContext*) {
    const int n = static_cast<int>(v);
    if (n >= 0 && n < count()) out.set(EnumNames<E>::names[n]);
    else out.set(n);
  }
};

}  // namespace cs
