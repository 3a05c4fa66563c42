// The engine's side of data.h: the JSON behind views, slots and owned
// values. For engine code only; behaviours include data.h (via reflect.h).
#pragma once

#include <nlohmann/json.hpp>

#include "platform/core/data.h"

namespace cs {

using nlohmann::json;

struct DataValue::Box {
  json value;
};

struct DataAccess {
  static DataView view(const json& j) { return DataView(&j); }
  static const json& of(DataView v) {
    static const json kNull;
    return v.json_ ? *static_cast<const json*>(v.json_) : kNull;
  }
  static json& of(DataSlot s) { return *static_cast<json*>(s.json_); }
  static DataSlot slot(json& j) { return DataSlot(&j); }
  static DataValue own(json j) {
    DataValue v;
    if (!j.is_null()) v.box_ = std::make_shared<const DataValue::Box>(DataValue::Box{std::move(j)});
    return v;
  }
  static const json& of(const DataValue& v) { return v.box_ ? v.box_->value : of(DataView()); }
};

inline DataView view(const json& j) { return DataAccess::view(j); }
inline DataSlot slot(json& j) { return DataAccess::slot(j); }
inline DataValue ownData(json j) { return DataAccess::own(std::move(j)); }
inline const json& jsonOf(DataView v) { return DataAccess::of(v); }
inline const json& jsonOf(const DataValue& v) { return DataAccess::of(v); }

}  // namespace cs
