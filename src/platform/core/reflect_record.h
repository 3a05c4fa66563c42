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
    item.set = [member](R& r, const json& j, LoadContext& ctx) { return FieldTraits<V>::fromJson(r.*member, j, ctx); };
    item.get = [member](const R& r, const DumpContext* ctx) { return FieldTraits<V>::toJson(r.*member, ctx); };
    items_.push_back(std::move(item));
    return *this;
  }

  struct Item {
    std::string name;
    std::function<std::string(R&, const json&, LoadContext&)> set;
    std::function<json(const R&, const DumpContext*)> get;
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
  static std::string fromJson(R& out, const json& j, LoadContext& ctx) {
    if (!j.is_object()) return "expects an object";
    const auto& items = recordDescription<R>().items();
    R r = out;
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "comment") continue;
      const typename RecordDescribe<R>::Item* item = nullptr;
      for (const auto& i : items)
        if (i.name == it.key()) item = &i;
      if (!item) return "unknown key \"" + it.key() + "\"";
      if (std::string err = item->set(r, it.value(), ctx); !err.empty()) return "\"" + it.key() + "\": " + err;
    }
    out = std::move(r);
    return "";
  }
  static json toJson(const R& r, const DumpContext* ctx) {
    json o = json::object();
    for (const auto& i : recordDescription<R>().items()) o[i.name] = i.get(r, ctx);
    return o;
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
  static std::string fromJson(E& out, const json& j, LoadContext&) {
    if (j.is_string()) {
      const std::string s = j.get<std::string>();
      for (int i = 0; i < count(); ++i)
        if (s == EnumNames<E>::names[i]) {
          out = static_cast<E>(i);
          return "";
        }
      std::string known;
      for (int i = 0; i < count(); ++i) known += std::string(i ? ", " : "") + EnumNames<E>::names[i];
      return "unknown value \"" + s + "\" (one of " + known + ")";
    }
    if (j.is_number_integer()) {
      const long long n = j.get<long long>();
      if ((n >= 0 && n < count()) || (EnumNames<E>::anyNumber && n >= INT32_MIN && n <= INT32_MAX)) {
        out = static_cast<E>(static_cast<int>(n));
        return "";
      }
      return "number " + std::to_string(n) + " is not a value (0 to " + std::to_string(count() - 1) + ")";
    }
    return "expects a value name";
  }
  static json toJson(const E& v, const DumpContext*) {
    const int n = static_cast<int>(v);
    if (n >= 0 && n < count()) return EnumNames<E>::names[n];
    return n;
  }
};

}  // namespace cs
