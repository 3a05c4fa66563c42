// An animation controller as authored in assets/animations/*.json: named
// parameters, states with timed events and sprite frames, and the transitions
// between them. Parsed once, validated fully, then shared read-only by every
// Animator that plays it. All references between items are resolved to
// indices at load time so the per-frame update never looks up a name.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/data.h"

namespace cs {

enum class ParameterType { Bool, Trigger };

struct ParameterData {
  std::string name;
  ParameterType type = ParameterType::Bool;
  bool defaultValue = false;
};

// What an event asks the engine to do: call `operation` on the object's
// component `component`, passing `arg` (null when the data gives none).
struct AnimationEvent {
  std::string component, operation;
  DataValue arg;
};

struct StateEventData {
  float time = 0;  // seconds into the state, within [0, length]
  AnimationEvent event;
};

struct SpriteData {
  std::string sheet;
  std::vector<std::string> frames;  // never empty
  float fps = 0;                    // always > 0

  // The frame shown `time` seconds into the state. Looping states cycle the
  // frames; others hold the last one.
  const std::string& frameAt(float time, bool loop) const;
};

struct StateData {
  std::string name;
  float length = 0;  // seconds; > 0 when loop
  bool loop = false;
  std::optional<SpriteData> sprite;
  std::vector<StateEventData> events;    // sorted by time, ties in file order
  std::vector<std::string> behaviours;   // names for the behaviour factory
  std::vector<std::size_t> transitions;  // this state's own, in file order
};

// A bool condition holds when the parameter equals `is`; a trigger condition
// holds while the trigger is set (`is` is always true for those).
struct ConditionData {
  std::size_t parameter = 0;
  bool is = true;
};

struct TransitionData {
  bool fromAny = false;
  std::size_t from = 0;  // meaningless when fromAny
  std::size_t to = 0;
  std::optional<float> exitTime;  // fraction of the source state's length
  std::vector<ConditionData> when;
};

struct AnimatorData {
  std::string fileName;
  std::vector<ParameterData> parameters;  // in the parsed object's order
  std::vector<StateData> states;
  std::vector<TransitionData> transitions;    // file order
  std::vector<std::size_t> anyTransitions;    // the "any" ones, file order
  std::size_t entry = 0;

  std::optional<std::size_t> findParameter(std::string_view name) const;
  std::optional<std::size_t> findState(std::string_view name) const;
};

// Builds controller data from a parsed document. On any problem returns nullopt and
// sets `error` to one line naming `fileName` and the offending item, e.g.
// "hero.json: transition 2: unknown parameter 'damaged' in condition 0".
// Never throws.
std::optional<AnimatorData> parseAnimatorData(DataView document, const std::string& fileName,
                                              std::string& error);

// Reads and parses one controller file; unreadable files and JSON syntax
// errors are reported the same way as data errors. Never throws.
std::optional<AnimatorData> loadAnimatorData(const std::filesystem::path& path, std::string& error);

}  // namespace cs
