/*
 * Carries out the kind tests, reads and writes of views, slots and owned values on the nlohmann
 * JSON they point to, which DataAccess reaches. Reads go through j(), where a default view becomes
 * a shared null, so kind tests work on it too. Writes change the pointed-to value in place, and
 * append() and key() hand back slots inside that value.
 */
#include "platform/core/data.h"

#include "platform/base/checked_json.h"
#include "platform/core/data_json.h"

namespace cs {
namespace {
const json& j(DataView v) { return DataAccess::of(v); }
}  // namespace

bool DataView::isNull() const { return j(*this).is_null(); }
bool DataView::isBool() const { return j(*this).is_boolean(); }
bool DataView::isInteger() const { return j(*this).is_number_integer(); }
bool DataView::isUnsigned() const { return j(*this).is_number_unsigned(); }
bool DataView::isNumber() const { return j(*this).is_number(); }
bool DataView::isString() const { return j(*this).is_string(); }
bool DataView::isList() const { return j(*this).is_array(); }
bool DataView::isObject() const { return j(*this).is_object(); }

// Counts 0 for null and 1 for a string, whatever its length.
size_t DataView::size() const { return j(*this).size(); }
DataView DataView::item(size_t i) const { return DataAccess::view(j(*this).at(i)); }

// Anything but an object gives an empty result. Keys are copied, but the views point into the
// object and die with it.
std::vector<std::pair<std::string, DataView>> DataView::entries() const {
  std::vector<std::pair<std::string, DataView>> out;
  const json& o = j(*this);
  if (!o.is_object()) return out;
  out.reserve(o.size());
  for (auto it = o.begin(); it != o.end(); ++it) out.emplace_back(it.key(), DataAccess::view(it.value()));
  return out;
}

bool DataView::asBool() const { return j(*this).get<bool>(); }
// A fractional number is truncated, not refused: 2.7 reads as 2.
long long DataView::asInt() const { return j(*this).get<long long>(); }
unsigned long long DataView::asUnsigned() const { return j(*this).get<unsigned long long>(); }
float DataView::asFloat() const { return j(*this).get<float>(); }
double DataView::asDouble() const { return j(*this).get<double>(); }
const std::string& DataView::asString() const { return j(*this).get_ref<const std::string&>(); }
std::string DataView::text() const { return safeDump(j(*this)); }

void DataSlot::setNull() { DataAccess::of(*this) = nullptr; }
void DataSlot::set(bool v) { DataAccess::of(*this) = v; }
// Stored as signed even when positive: after set(5LL), isUnsigned() is false.
void DataSlot::set(long long v) { DataAccess::of(*this) = v; }
void DataSlot::set(unsigned long long v) { DataAccess::of(*this) = v; }
void DataSlot::set(double v) { DataAccess::of(*this) = v; }
void DataSlot::set(const std::string& v) { DataAccess::of(*this) = v; }
void DataSlot::set(DataView v) { DataAccess::of(*this) = DataAccess::of(v); }

// An existing list keeps its items; any other kind is discarded.
void DataSlot::makeList() {
  json& o = DataAccess::of(*this);
  if (!o.is_array()) o = json::array();
}

void DataSlot::makeObject() {
  json& o = DataAccess::of(*this);
  if (!o.is_object()) o = json::object();
}

// Growing the list may move its items, so finish with one returned slot before appending again.
DataSlot DataSlot::append() {
  makeList();
  json& o = DataAccess::of(*this);
  o.push_back(nullptr);
  return DataAccess::slot(o.back());
}

// A missing key is added as null; an existing one keeps its value until written.
DataSlot DataSlot::key(const std::string& name) {
  makeObject();
  return DataAccess::slot(DataAccess::of(*this)[name]);
}

DataValue::DataValue(bool v) : DataValue(DataAccess::own(v)) {}
DataValue::DataValue(const char* v) : DataValue(DataAccess::own(std::string(v))) {}
DataValue::DataValue(std::string v) : DataValue(DataAccess::own(std::move(v))) {}
DataValue DataValue::fromInt(long long v) { return DataAccess::own(v); }
DataValue DataValue::fromUnsigned(unsigned long long v) { return DataAccess::own(v); }
DataValue DataValue::fromDouble(double v) { return DataAccess::own(v); }
// The view points into the shared box, so some copy of this DataValue must outlive it.
DataView DataValue::view() const { return box_ ? DataAccess::view(box_->value) : DataView(); }

}  // namespace cs
