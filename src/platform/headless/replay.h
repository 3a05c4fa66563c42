// Replays for headless runs: a JSON list of input events, each applied at the
// first frame whose real (unscaled) time reaches its "t", so events still
// arrive while the game is frozen. See docs/data-formats.md, "Replays".
#pragma once

#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace cs {

// Pointer positions are in pixels of the game's window at its default size
// (the view the screens are laid out in), origin top-left, y down.
inline constexpr float kReplayViewWidth = 1280, kReplayViewHeight = 720;

struct ReplayEvent {
  enum class Kind { Axis, Button, Key, Call, Ads, Pointer };
  size_t index = 0;  // position in the file, for error messages
  double t = 0;
  Kind kind = Kind::Axis;
  std::string name;  // axis, button, key, object path, ads state, or pointer phase ("down", "move", "up")
  float value = 0;   // axis value
  bool down = false; // button press (true) or release
  std::string op;    // "Component.Operation" of a call
  nlohmann::json arg;
  float x = 0, y = 0;  // pointer position (window pixels)
  int pointer = 0;     // the router's pointer id: 0 the mouse, 1 and up a finger
};

// Parses a replay document. Returns false with `error` naming the event index
// and what is wrong. Events come back ordered by time; ties keep file order.
bool parseReplay(const nlohmann::json& doc, std::vector<ReplayEvent>& out, std::string& error);
// Reads and parses a replay file; errors start with the file name.
bool loadReplayFile(const std::string& file, std::vector<ReplayEvent>& out, std::string& error);

// A short description of an event ("event 3 (t=2, call Hero CatControl.Jump)").
std::string describeEvent(const ReplayEvent& e);

}  // namespace cs
