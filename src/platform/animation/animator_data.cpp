/*
 * Parses an animation controller's JSON into index-linked data and rejects what the animator could
 * not run. Sections are read in dependency order, with names turned into indices as they are met,
 * so the finished data needs no name lookup to follow a transition. The first problem fills the
 * error text and ends the parse, and no partial data is returned. Sprite frame selection and
 * lookups by name are here too, the lookups serving both the parser and the running animator.
 */
#include "platform/animation/animator_data.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <limits>

#include "platform/base/checked_json.h"
#include "platform/core/data_json.h"

namespace cs {

using nlohmann::json;

// Needs at least one frame and a positive fps, which parseSprite() enforces. With 4 frames at 10
// fps, time 0.55 gives index 5: a looping sprite shows frame 5 % 4 = 1, the others hold the last
// frame, 3.
const std::string& SpriteData::frameAt(float time, bool loop) const {
  const auto count = static_cast<long long>(frames.size());
  const auto index = static_cast<long long>(std::floor(std::max(time, 0.0f) * fps));
  return frames[static_cast<std::size_t>(loop ? index % count : std::min(index, count - 1))];
}

// Returns the position in the list, which also indexes the animator's values; the order must not
// change once conditions refer to it.
std::optional<std::size_t> AnimatorData::findParameter(std::string_view name) const {
  for (std::size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].name == name) return i;
  return std::nullopt;
}

std::optional<std::size_t> AnimatorData::findState(std::string_view name) const {
  for (std::size_t i = 0; i < states.size(); ++i)
    if (states[i].name == name) return i;
  return std::nullopt;
}

namespace {

// "any" stands for every state in a transition's "from", so no state may take it.
constexpr std::string_view kAnyState = "any";

std::string inQuotes(std::string_view s) { return "'" + std::string(s) + "'"; }

// Walks the document once, stopping at the first problem. Every check names
// the item it is in ("state 'idle'", "transition 2 condition 0", ...).
class Parser {
 public:
  // Both arguments are kept as references, so they must outlive the parser.
  Parser(const std::string& fileName, std::string& error) : file_(fileName), error_(error) {}

  std::optional<AnimatorData> parse(const json& root) {
    if (!root.is_object()) {
      fail("", "the controller must be a JSON object");
      return std::nullopt;
    }
    data_.fileName = file_;
    // The order matters: defaults and conditions look up parameters, entry and transitions look up
    // states. The || chain stops at the first false, so a later section cannot overwrite the
    // error.
    if (!onlyFields(root, "", {"parameters", "defaults", "entry", "states", "transitions"}) ||
        !parseParameters(root) || !parseDefaults(root) || !parseStates(root) || !parseEntry(root) ||
        !parseTransitions(root))
      return std::nullopt;
    return std::move(data_);
  }

 private:
  // Returns false so that a check can report and leave in one statement. The item may be empty for
  // problems of the whole document: "hero.json: missing field 'states'" against "hero.json: state
  // 'idle': missing field 'length'".
  bool fail(const std::string& item, const std::string& message) {
    error_ = file_ + ": " + (item.empty() ? "" : item + ": ") + message;
    return false;
  }

  // The pointer leads into the document itself, and null means absent, which callers keep apart
  // from a value of the wrong type.
  static const json* field(const json& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
  }

  // Unknown keys are rejected so a misspelt "exittime" cannot silently vanish.
  bool onlyFields(const json& object, const std::string& item, std::initializer_list<std::string_view> allowed) {
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (std::find(allowed.begin(), allowed.end(), it.key()) == allowed.end())
        return fail(item, "unknown field " + inQuotes(it.key()));
    }
    return true;
  }

  // Takes the result of field(), so a null value is reported as missing and anything else as the
  // wrong type.
  bool requireObject(const json* value, const std::string& item, const char* name) {
    if (value && value->is_object()) return true;
    return fail(item, std::string(value ? "field " : "missing field ") + inQuotes(name) +
                          (value ? " must be an object" : ""));
  }

  // Reads a finite number into `out`; an absent optional one leaves `out` alone.
  bool readNumber(const json& object, const char* key, const std::string& item, float& out, bool required) {
    const json* value = field(object, key);
    if (!value) {
      if (required) fail(item, "missing field " + inQuotes(key));
      // An absent field is an error only if required; the message has been written by then.
      return !required;
    }
    if (!value->is_number()) return fail(item, "field " + inQuotes(key) + " must be a number");
    if (std::string problem = numberProblem(*value); !problem.empty())
      return fail(item, "field " + inQuotes(key) + " " + problem);
    out = static_cast<float>(value->get<double>());
    return true;
  }

  // An absent field succeeds and leaves the default in place; a number such as 1 is refused, not
  // converted.
  bool readBool(const json& object, const char* key, const std::string& item, bool& out) {
    const json* value = field(object, key);
    if (!value) return true;
    if (!value->is_boolean()) return fail(item, "field " + inQuotes(key) + " must be true or false");
    out = value->get<bool>();
    return true;
  }

  // Has no optional form: absent, not a string and empty all fail. Fields that may be left out are
  // tested with field() first.
  bool readString(const json& object, const char* key, const std::string& item, std::string& out) {
    const json* value = field(object, key);
    if (!value || !value->is_string() || value->get_ref<const std::string&>().empty())
      return fail(item, std::string(value ? "field " : "missing field ") + inQuotes(key) +
                            (value ? " must be a non-empty string" : ""));
    out = value->get<std::string>();
    return true;
  }

  bool parseParameters(const json& root) {
    const json* parameters = field(root, "parameters");
    if (!parameters) return true;
    if (!requireObject(parameters, "", "parameters")) return false;
    // The JSON library walks object keys in sorted order by default, so parameter indices follow
    // the names and not their order in the file.
    for (auto it = parameters->begin(); it != parameters->end(); ++it) {
      const std::string item = "parameter " + inQuotes(it.key());
      if (it.key().empty()) return fail("parameters", "a parameter needs a name");
      ParameterData parameter{it.key(), ParameterType::Bool, false};
      // Comparing the JSON value directly also covers other types: a number or an object equals
      // neither word and ends in the error below.
      if (*it == "bool") {
        parameter.type = ParameterType::Bool;
      } else if (*it == "trigger") {
        parameter.type = ParameterType::Trigger;
      } else {
        return fail(item, "type must be \"bool\" or \"trigger\"");
      }
      data_.parameters.push_back(std::move(parameter));
    }
    return true;
  }

  bool parseDefaults(const json& root) {
    const json* defaults = field(root, "defaults");
    if (!defaults) return true;
    if (!requireObject(defaults, "", "defaults")) return false;
    for (auto it = defaults->begin(); it != defaults->end(); ++it) {
      const auto index = data_.findParameter(it.key());
      if (!index) return fail("defaults", "unknown parameter " + inQuotes(it.key()));
      if (!it->is_boolean())
        return fail("defaults", "value of " + inQuotes(it.key()) + " must be true or false");
      // The kind is not looked at, so a trigger may have the default true; it then starts set and
      // stays so until a transition uses it or it is reset.
      data_.parameters[*index].defaultValue = it->get<bool>();
    }
    return true;
  }

  // The list may not be empty, because the entry index starts out meaning the first state when no
  // "entry" is given.
  bool parseStates(const json& root) {
    const json* states = field(root, "states");
    if (!states) return fail("", "missing field 'states'");
    if (!states->is_array() || states->empty())
      return fail("", "field 'states' must be a non-empty array");
    for (std::size_t i = 0; i < states->size(); ++i)
      if (!parseState((*states)[i], i)) return false;
    return true;
  }

  bool parseState(const json& value, std::size_t index) {
    // The state is named by its position until its name has been read; messages after that use the
    // name.
    std::string item = "state " + std::to_string(index);
    if (!value.is_object()) return fail(item, "must be an object");
    StateData state;
    if (!readString(value, "name", item, state.name)) return false;
    item = "state " + inQuotes(state.name);
    if (state.name == kAnyState) return fail(item, "'any' is reserved for transitions from every state");
    // Entry and transitions refer to states by name and the search returns the first match, so a
    // second state of the same name could not be reached.
    if (data_.findState(state.name)) return fail(item, "a state of that name already exists");
    if (!onlyFields(value, item, {"name", "length", "loop", "sprite", "events", "behaviours"})) return false;
    if (!readNumber(value, "length", item, state.length, true)) return false;
    if (!readBool(value, "loop", item, state.loop)) return false;
    // A looping state of length 0 would never get past its end by subtracting the length, and the
    // fmod in the animator would yield no number. A state that does not loop may have length 0 and
    // is at its end at once.
    if (state.length < 0 || (state.loop && state.length == 0))
      return fail(item, state.loop ? "a looping state needs a positive 'length'" : "'length' must not be negative");
    if (const json* sprite = field(value, "sprite")) {
      if (!requireObject(sprite, item, "sprite")) return false;
      state.sprite.emplace();
      if (!parseSprite(*sprite, item + " sprite", *state.sprite)) return false;
    }
    if (const json* events = field(value, "events")) {
      if (!events->is_array()) return fail(item, "field 'events' must be an array");
      for (std::size_t i = 0; i < events->size(); ++i) {
        StateEventData event;
        // The length must have been read by now, since it is the upper limit for the event's time.
        if (!parseEvent((*events)[i], item + " event " + std::to_string(i), state.length, event)) return false;
        state.events.push_back(std::move(event));
      }
      // The animator stops at the first event past its step, so the times must ascend. The stable
      // sort lets events of equal time fire in file order.
      std::stable_sort(state.events.begin(), state.events.end(),
                       [](const StateEventData& a, const StateEventData& b) { return a.time < b.time; });
    }
    if (const json* behaviours = field(value, "behaviours")) {
      if (!behaviours->is_array()) return fail(item, "field 'behaviours' must be an array of names");
      for (const json& name : *behaviours) {
        if (!name.is_string() || name.get_ref<const std::string&>().empty())
          return fail(item, "field 'behaviours' must be an array of names");
        // Names are only collected here; whether a behaviour exists shows when an animator is
        // built with its factory.
        state.behaviours.push_back(name.get<std::string>());
      }
    }
    data_.states.push_back(std::move(state));
    return true;
  }

  bool parseSprite(const json& value, const std::string& item, SpriteData& sprite) {
    if (!onlyFields(value, item, {"sheet", "frames", "fps"})) return false;
    if (!readString(value, "sheet", item, sprite.sheet)) return false;
    const json* frames = field(value, "frames");
    // frameAt() divides by the frame count when looping and subtracts 1 from it otherwise, so an
    // empty list has to be refused.
    if (!frames || !frames->is_array() || frames->empty())
      return fail(item, "field 'frames' must be a non-empty array of frame names");
    for (const json& frame : *frames) {
      if (!frame.is_string()) return fail(item, "field 'frames' must be a non-empty array of frame names");
      sprite.frames.push_back(frame.get<std::string>());
    }
    if (!readNumber(value, "fps", item, sprite.fps, true)) return false;
    // The frame index is time multiplied by fps, so 0 would freeze the sprite on its first frame
    // and a negative rate would give negative indices.
    if (sprite.fps <= 0) return fail(item, "field 'fps' must be positive");
    return true;
  }

  bool parseEvent(const json& value, const std::string& item, float length, StateEventData& event) {
    if (!value.is_object()) return fail(item, "must be an object");
    if (!onlyFields(value, item, {"time", "call", "arg"})) return false;
    if (!readNumber(value, "time", item, event.time, true)) return false;
    // Both ends are allowed. In a looping state, an event at the length fires as the loop ends,
    // just before those at 0 of the next one.
    if (event.time < 0 || event.time > length)
      return fail(item, "field 'time' must lie between 0 and the state's 'length'");
    std::string call;
    if (!readString(value, "call", item, call)) return false;
    const auto dot = call.find('.');
    // Both sides of the dot need text: "Hero.Jump" splits at 4 into "Hero" and "Jump", while
    // ".Jump" fails with the dot at 0 and "Hero." with 4 + 1 equal to its size 5. Further dots
    // stay in the operation.
    if (dot == std::string::npos || dot == 0 || dot + 1 == call.size())
      return fail(item, "field 'call' must look like \"Component.Operation\"");
    event.event.component = call.substr(0, dot);
    event.event.operation = call.substr(dot + 1);
    if (const json* arg = field(value, "arg")) event.event.arg = ownData(*arg);
    return true;
  }

  bool parseEntry(const json& root) {
    const json* entry = field(root, "entry");
    if (!entry) return true;  // the first state
    if (!entry->is_string()) return fail("", "field 'entry' must be a state name");
    const auto index = data_.findState(entry->get_ref<const std::string&>());
    // Entry is resolved after the states, so a name not found here is wrong and not merely
    // declared later.
    if (!index) return fail("entry", "unknown state " + inQuotes(entry->get_ref<const std::string&>()));
    data_.entry = *index;
    return true;
  }

  // Stores each transition once and gives its index either to the "any" list or to its starting
  // state. Indices are added in file order, which decides the winner when several transitions are
  // ready.
  bool parseTransitions(const json& root) {
    const json* transitions = field(root, "transitions");
    if (!transitions) return true;
    if (!transitions->is_array()) return fail("", "field 'transitions' must be an array");
    for (std::size_t i = 0; i < transitions->size(); ++i) {
      TransitionData transition;
      if (!parseTransition((*transitions)[i], "transition " + std::to_string(i), transition)) return false;
      // The index i is the place the transition takes in the push below, because each pass adds
      // exactly one or ends the parse.
      if (transition.fromAny)
        data_.anyTransitions.push_back(i);
      else
        data_.states[transition.from].transitions.push_back(i);
      data_.transitions.push_back(std::move(transition));
    }
    return true;
  }

  bool parseTransition(const json& value, const std::string& item, TransitionData& transition) {
    if (!value.is_object()) return fail(item, "must be an object");
    if (!onlyFields(value, item, {"from", "to", "when", "exitTime"})) return false;
    std::string from, to;
    if (!readString(value, "from", item, from) || !readString(value, "to", item, to)) return false;
    if (from == kAnyState) {
      // The from index keeps its default in this case and means nothing, so fromAny has to be
      // tested before it is used.
      transition.fromAny = true;
    } else {
      const auto index = data_.findState(from);
      if (!index) return fail(item, "unknown state " + inQuotes(from) + " in field 'from'");
      transition.from = *index;
    }
    const auto target = data_.findState(to);
    if (!target) return fail(item, "unknown state " + inQuotes(to) + " in field 'to'");
    transition.to = *target;
    // Tested separately so that an absent exit time stays unset. Values above 1 are accepted: 2.5
    // on a looping state waits two and a half loops.
    if (field(value, "exitTime")) {
      float exitTime = 0;
      if (!readNumber(value, "exitTime", item, exitTime, true)) return false;
      if (exitTime < 0) return fail(item, "field 'exitTime' must not be negative");
      transition.exitTime = exitTime;
    }
    if (const json* when = field(value, "when")) {
      if (!when->is_array()) return fail(item, "field 'when' must be an array of conditions");
      for (std::size_t i = 0; i < when->size(); ++i) {
        ConditionData condition;
        if (!parseCondition((*when)[i], item + " condition " + std::to_string(i), condition)) return false;
        transition.when.push_back(condition);
      }
    }
    // From a named state, a transition without conditions or exit time is accepted: it is ready at
    // the first check, so the state is passed through at once.
    if (!transition.exitTime && transition.when.empty() && transition.fromAny)
      return fail(item, "a transition from 'any' needs conditions, or it would fire from every state");
    return true;
  }

  bool parseCondition(const json& value, const std::string& item, ConditionData& condition) {
    if (!value.is_object()) return fail(item, "must be an object");
    if (!onlyFields(value, item, {"param", "is"})) return false;
    std::string name;
    if (!readString(value, "param", item, name)) return false;
    const auto index = data_.findParameter(name);
    if (!index) return fail(item, "unknown parameter " + inQuotes(name));
    condition.parameter = *index;
    const json* is = field(value, "is");
    // A trigger's condition is stored as "is true", so the animator compares bools and triggers in
    // the same way.
    if (data_.parameters[*index].type == ParameterType::Trigger) {
      if (is) return fail(item, "trigger " + inQuotes(name) + " takes no 'is'; it holds while set");
      condition.is = true;
      return true;
    }
    // A bool has no implied value, since waiting for false is as usual as waiting for true.
    if (!is) return fail(item, "missing field 'is' for bool " + inQuotes(name));
    if (!is->is_boolean()) return fail(item, "field 'is' must be true or false");
    condition.is = is->get<bool>();
    return true;
  }

  const std::string& file_;
  std::string& error_;
  // Filled section by section and moved out at the end, so a parser serves for one document.
  AnimatorData data_;
};

}  // namespace

// On failure the result is empty and the error begins with fileName, which is used for messages
// and stored in the data but not opened here.
std::optional<AnimatorData> parseAnimatorData(DataView documentView, const std::string& fileName,
                                              std::string& error) {
  const json& document = jsonOf(documentView);
  try {
    return Parser(fileName, error).parse(document);
  } catch (const std::exception& e) {  // allocation failure; the checks above leave nothing else to throw
    error = fileName + ": " + e.what();
    return std::nullopt;
  }
}

std::optional<AnimatorData> loadAnimatorData(const std::filesystem::path& path, std::string& error) {
  const std::string fileName = path.string();
  // The document is a local that outlives the parse below, as the view handed over refers to it.
  auto document = readCheckedJson(path, fileName, error);
  if (!document) return std::nullopt;
  return parseAnimatorData(view(*document), fileName, error);
}

}  // namespace cs
