// Values of level data and of the dump as reflection hands them to field
// types and operations. The engine keeps its data as JSON; these are views
// and owned copies of it, so behaviours and the types of their fields never
// include the JSON library (engine code converts with data_json.h).
#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace cs {

// A read-only view of one value. Valid while the value it views lives (the
// call that handed it over); the default view is null.
class DataView {
 public:
  DataView() = default;

  bool isNull() const;
  bool isBool() const;
  bool isInteger() const;   // a whole number, signed or not
  bool isUnsigned() const;  // a whole number written without a sign
  bool isNumber() const;
  bool isString() const;
  bool isList() const;
  bool isObject() const;

  // Items of a list (or keys of an object).
  size_t size() const;
  DataView item(size_t i) const;  // of a list
  // An object's keys with their values, in the data's order.
  std::vector<std::pair<std::string, DataView>> entries() const;

  // The value read as a type: check the kind first.
  bool asBool() const;
  long long asInt() const;
  unsigned long long asUnsigned() const;
  float asFloat() const;
  double asDouble() const;
  const std::string& asString() const;
  // The value as JSON text, for error messages.
  std::string text() const;

 private:
  friend struct DataAccess;
  explicit DataView(const void* json) : json_(json) {}
  const void* json_ = nullptr;  // null: a null value
};

// A value being written (a field in the dump, a counter). Writing a kind
// replaces what was there.
class DataSlot {
 public:
  void setNull();
  void set(bool v);
  void set(long long v);
  void set(unsigned long long v);
  void set(double v);
  void set(const std::string& v);
  void set(const char* v) { set(std::string(v)); }
  void set(DataView v);  // a copy of another value
  // Arithmetic values keep their kind: signed, unsigned or floating.
  template <class T>
    requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
  void set(T v) {
    if constexpr (std::is_floating_point_v<T>) set(static_cast<double>(v));
    else if constexpr (std::is_signed_v<T>) set(static_cast<long long>(v));
    else set(static_cast<unsigned long long>(v));
  }
  // Makes the value an empty list / object (once), then adds to it.
  void makeList();
  void makeObject();
  DataSlot append();
  DataSlot key(const std::string& name);

 private:
  friend struct DataAccess;
  explicit DataSlot(void* json) : json_(json) {}
  void* json_;
};

// An owned value: the fixed argument of a bound call, or a value handed to
// operations (a slider's number, a field's text). Copies share it.
class DataValue {
 public:
  DataValue() = default;  // null
  DataValue(bool v);
  DataValue(const char* v);
  DataValue(std::string v);
  template <class T>
    requires std::is_arithmetic_v<T> && (!std::is_same_v<T, bool>)
  DataValue(T v) {
    if constexpr (std::is_floating_point_v<T>) *this = fromDouble(static_cast<double>(v));
    else if constexpr (std::is_signed_v<T>) *this = fromInt(static_cast<long long>(v));
    else *this = fromUnsigned(static_cast<unsigned long long>(v));
  }

  bool isNull() const { return !box_; }
  DataView view() const;

 private:
  struct Box;
  friend struct DataAccess;
  static DataValue fromInt(long long v);
  static DataValue fromUnsigned(unsigned long long v);
  static DataValue fromDouble(double v);
  std::shared_ptr<const Box> box_;
};

}  // namespace cs
