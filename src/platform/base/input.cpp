/*
 * Holds named axes, keys and buttons between the devices that write them and the code that reads
 * them. Keys are polled: one set lasts until release, another marks new presses until endFrame.
 * Button changes are queued as edges too, so a quick press and release both reach takeButtonEdges.
 */
#include "platform/base/input.h"

#include <algorithm>
#include <cmath>

namespace cs {

float Input::axis(std::string_view name) const {
  const auto it = axes_.find(name);
  return it == axes_.end() ? 0.0f : it->second;
}

void Input::setAxis(std::string_view name, float value) {
  // A NaN from a broken device reads as centred rather than poisoning movement.
  const float v = std::isnan(value) ? 0.0f : std::clamp(value, -1.0f, 1.0f);
  const auto it = axes_.find(name);
  if (it != axes_.end()) it->second = v;
  else axes_.emplace(std::string(name), v);
}

bool Input::keyDown(std::string_view key) const { return keysDown_.find(key) != keysDown_.end(); }
bool Input::keyHeld(std::string_view key) const { return keysHeld_.find(key) != keysHeld_.end(); }

void Input::setKey(std::string_view key, bool down) {
  const auto it = keysHeld_.find(key);
  if (down) {
    if (it != keysHeld_.end()) return;
    keysHeld_.emplace(key);
    keysDown_.emplace(key);
  } else if (it != keysHeld_.end()) {
    // The down flag stays, so a key tapped within one frame still reads as down until endFrame.
    keysHeld_.erase(it);
  }
}

void Input::pressButton(std::string_view name) {
  if (buttonsHeld_.find(name) != buttonsHeld_.end()) return;
  buttonsHeld_.emplace(name);
  edges_.push_back({std::string(name), true});
}

void Input::releaseButton(std::string_view name) {
  const auto it = buttonsHeld_.find(name);
  if (it == buttonsHeld_.end()) return;
  buttonsHeld_.erase(it);
  edges_.push_back({std::string(name), false});
}

bool Input::buttonHeld(std::string_view name) const {
  return buttonsHeld_.find(name) != buttonsHeld_.end();
}

std::vector<Input::ButtonEdge> Input::takeButtonEdges() {
  std::vector<ButtonEdge> out;
  // The swap empties the queue, so each edge is handed out once and later ones wait for the next
  // take.
  out.swap(edges_);
  return out;
}

// Held keys and untaken button edges outlast the frame.
void Input::endFrame() { keysDown_.clear(); }

}  // namespace cs
