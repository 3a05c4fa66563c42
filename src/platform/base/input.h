// The named input state for one frame. Devices (keyboard, gamepad, touch
// buttons) and the headless replay write it; behaviours only read it. Names
// are free-form: axes such as "Horizontal", keys such as "Space", on-screen
// buttons by their own name.
#pragma once

#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cs {

class Input {
 public:
  // 0 for an axis never set.
  float axis(std::string_view name) const;
  // Stored clamped to -1..1.
  void setAxis(std::string_view name, float value);

  // True only during the frame in which the key went down (until endFrame).
  bool keyDown(std::string_view key) const;
  bool keyHeld(std::string_view key) const;
  // Repeated "down" while held is not a new press.
  void setKey(std::string_view key, bool down);

  // Pressing a held button or releasing a free one is not an edge.
  void pressButton(std::string_view name);
  void releaseButton(std::string_view name);
  bool buttonHeld(std::string_view name) const;

  struct ButtonEdge {
    std::string button;
    bool down;
  };
  // The press/release edges since the last take, in the order they happened.
  // The engine takes them once per frame and calls the bound operations.
  std::vector<ButtonEdge> takeButtonEdges();

  // Ends the frame: clears the per-frame key-down flags.
  void endFrame();

 private:
  std::map<std::string, float, std::less<>> axes_;
  std::set<std::string, std::less<>> keysHeld_;
  std::set<std::string, std::less<>> keysDown_;
  std::set<std::string, std::less<>> buttonsHeld_;
  std::vector<ButtonEdge> edges_;
};

}  // namespace cs
