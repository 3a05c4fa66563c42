/*
 * Reads a replay, a JSON list of timed input events, into ReplayEvent values sorted by time.
 * Loading a file goes through the same parser as a document already in memory, and each event is
 * checked on its own before the list is sorted. The first problem ends the parse with a message
 * naming the event by its place in the list. That place stays with the event after sorting, so
 * later descriptions still point to the right entry.
 */
#include "platform/headless/replay.h"

#include "platform/base/checked_json.h"

#include <algorithm>
#include <cmath>
#include <fstream>

namespace cs {

namespace {

using nlohmann::json;

const char* const kKinds[] = {"axis", "button", "key", "call", "ads", "pointer"};
// Finger numbers a replay may use; the window numbers fingers from 1 too.
constexpr int kMaxFinger = 1000;

// The result is false every time, so a check can report and leave in one return statement.
bool fail(std::string& error, size_t i, const std::string& what) {
  error = "event " + std::to_string(i) + ": " + what;
  return false;
}

// Checks run from the common parts, time and kind, to the fields of that kind. On failure `e` may
// be partly filled, which does no harm as the caller drops the whole list.
bool parseOne(const json& j, size_t i, ReplayEvent& e, std::string& error) {
  e.index = i;
  if (!j.is_object()) return fail(error, i, "must be a JSON object");
  if (!j.contains("t") || !j["t"].is_number()) return fail(error, i, "needs a number \"t\" (seconds of real time)");
  e.t = j["t"].get<double>();
  // An empty text from numberProblem means that the number is in range.
  if (!numberProblem(j["t"], 0, DataLimits::kMaxNumber).empty())
    return fail(error, i, "\"t\" must be zero or more (and at most 1e9 seconds)");

  // Counting the kind keys catches both none and several: an event with "axis" and "key" counts 2
  // and is refused. Past this check `kind` holds the only one found.
  int kinds = 0;
  std::string kind;
  for (const char* k : kKinds)
    if (j.contains(k)) {
      ++kinds;
      kind = k;
    }
  if (kinds != 1)
    return fail(error, i, "needs exactly one of \"axis\", \"button\", \"key\", \"call\", \"ads\", \"pointer\"");
  if (!j[kind].is_string()) return fail(error, i, "\"" + kind + "\" must be a string");
  e.name = j[kind].get<std::string>();

  // Each kind calls this last, so a missing or bad value is reported before an unknown key. The
  // time and the kind's own key are accepted for every kind.
  auto allowOnly = [&](std::initializer_list<const char*> keys) {
    for (auto it = j.begin(); it != j.end(); ++it) {
      if (it.key() == "t" || it.key() == kind) continue;
      if (std::find_if(keys.begin(), keys.end(), [&](const char* k) { return it.key() == k; }) == keys.end())
        return fail(error, i, "unknown key \"" + it.key() + "\" for a " + kind + " event");
    }
    return true;
  };

  if (kind == "axis") {
    e.kind = ReplayEvent::Kind::Axis;
    if (!j.contains("value") || !j["value"].is_number()) return fail(error, i, "an axis event needs a number \"value\"");
    if (!numberProblem(j["value"], -1, 1).empty()) return fail(error, i, "an axis \"value\" lies from -1 to 1");
    e.value = j["value"].get<float>();
    return allowOnly({"value"});
  }
  if (kind == "button") {
    e.kind = ReplayEvent::Kind::Button;
    if (!j.contains("down") || !j["down"].is_boolean()) return fail(error, i, "a button event needs \"down\": true or false");
    e.down = j["down"].get<bool>();
    return allowOnly({"down"});
  }
  if (kind == "key") {
    e.kind = ReplayEvent::Kind::Key;
    // A key event has no up or down state; its name is all it carries.
    return allowOnly({});
  }
  if (kind == "call") {
    e.kind = ReplayEvent::Kind::Call;
    // Only the dot is checked here, not whether such a component or operation exists.
    if (!j.contains("op") || !j["op"].is_string() || j["op"].get<std::string>().find('.') == std::string::npos)
      return fail(error, i, "a call event needs \"op\": \"Component.Operation\"");
    e.op = j["op"].get<std::string>();
    // The argument is optional and may be any JSON value, so it is kept as it is.
    if (j.contains("arg")) e.arg = j["arg"];
    return allowOnly({"op", "arg"});
  }
  if (kind == "pointer") {
    e.kind = ReplayEvent::Kind::Pointer;
    if (e.name != "down" && e.name != "move" && e.name != "up")
      return fail(error, i, "\"pointer\" must be \"down\", \"move\" or \"up\"");
    const std::pair<const char*, float> axes[] = {{"x", kReplayViewWidth}, {"y", kReplayViewHeight}};
    // Both ends of the range are allowed, so a point on the far edge of the view passes.
    for (const auto& [k, limit] : axes) {
      if (!j.contains(k) || !j[k].is_number())
        return fail(error, i, std::string("a pointer event needs a number \"") + k + "\" (window pixels)");
      if (!numberProblem(j[k], 0, limit).empty())
        return fail(error, i, std::string("pointer \"") + k + "\" lies from 0 to " + std::to_string(static_cast<int>(limit)) +
                                  " (the window's pixels)");
    }
    e.x = j["x"].get<float>();
    e.y = j["y"].get<float>();
    if (j.contains("finger")) {
      // The integer test comes first, as 1.5 would pass the range test alone. Without a finger,
      // `pointer` keeps its initial value.
      if (!j["finger"].is_number_integer() || !numberProblem(j["finger"], 1, kMaxFinger).empty())
        return fail(error, i, "\"finger\" is a whole number from 1 to " + std::to_string(kMaxFinger) +
                                  " (leave it out for the mouse)");
      e.pointer = j["finger"].get<int>();
    }
    return allowOnly({"x", "y", "finger"});
  }
  // Every other kind has returned by now, so this must be an ads event. A kind added to kKinds
  // needs its own branch above, or it would be treated as one.
  e.kind = ReplayEvent::Kind::Ads;
  if (e.name != "ready" && e.name != "finished" && e.name != "skipped" && e.name != "failed")
    return fail(error, i, "\"ads\" must be \"ready\", \"finished\", \"skipped\" or \"failed\"");
  return allowOnly({});
}

}  // namespace

// `out` is replaced only when every event is good; on failure it keeps what it held. An empty list
// is a valid replay.
bool parseReplay(const json& doc, std::vector<ReplayEvent>& out, std::string& error) {
  if (!doc.is_array()) {
    error = "a replay must be a JSON list of events";
    return false;
  }
  std::vector<ReplayEvent> events(doc.size());
  for (size_t i = 0; i < doc.size(); ++i)
    if (!parseOne(doc[i], i, events[i], error)) return false;
  // The sort must be stable so that events at the same time keep their written order: times 2, 1,
  // 1 come out as events 1, 2, 0.
  std::stable_sort(events.begin(), events.end(), [](const ReplayEvent& a, const ReplayEvent& b) { return a.t < b.t; });
  out = std::move(events);
  return true;
}

bool loadReplayFile(const std::string& file, std::vector<ReplayEvent>& out, std::string& error) {
  // A reading error is passed on unchanged, while a parse error gets the file name put in front
  // below.
  const auto doc = readCheckedJson(file, file, error);
  if (!doc) return false;
  if (!parseReplay(*doc, out, error)) {
    error = file + ": " + error;
    return false;
  }
  return true;
}

std::string describeEvent(const ReplayEvent& e) {
  // Going through JSON prints numbers in short form, 0.5 rather than the 0.500000 of
  // std::to_string.
  std::string s = "event " + std::to_string(e.index) + " (t=" + json(e.t).dump() + ", ";
  switch (e.kind) {
    case ReplayEvent::Kind::Axis: s += "axis " + e.name; break;
    case ReplayEvent::Kind::Button: s += "button " + e.name; break;
    case ReplayEvent::Kind::Key: s += "key " + e.name; break;
    case ReplayEvent::Kind::Call: s += "call " + e.name + " " + e.op; break;
    case ReplayEvent::Kind::Ads: s += "ads " + e.name; break;
    case ReplayEvent::Kind::Pointer:
      // Pointer number 0 stands for the mouse, which is why replay fingers start at 1.
      s += (e.pointer ? "finger " + std::to_string(e.pointer) : std::string("mouse")) + " " + e.name + " at " +
           json(e.x).dump() + "," + json(e.y).dump();
      break;
  }
  return s + ")";
}

}  // namespace cs
