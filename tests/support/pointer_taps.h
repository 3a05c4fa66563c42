// Fingers on the real UI router, aimed at elements by their object path, the
// way a player taps what is drawn on screen.
#pragma once

#include <string>

#include <gtest/gtest.h>

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/ui/ui_layout.h"
#include "platform/ui/ui_pointer.h"

namespace cs::test {

class PointerTaps {
 public:
  static constexpr Vec2 kView{1280, 720};
  explicit PointerTaps(Engine& engine) : engine_(engine), router_(engine) { router_.setViewSize(kView); }

  // The middle of the element at `path` on screen (view pixels).
  Vec2 centreOf(const std::string& path) {
    for (const UIElement& e : layoutUI(engine_, kView))
      if (e.object->path() == path) return e.box.centre();
    ADD_FAILURE() << path << " is not on screen";
    return {-1, -1};
  }
  void down(const std::string& path, int finger = 1) { router_.pointerDown(finger, centreOf(path)); }
  void up(const std::string& path, int finger = 1) { router_.pointerUp(finger, centreOf(path)); }
  UIPointerRouter& router() { return router_; }

 private:
  Engine& engine_;
  UIPointerRouter router_;
};

}  // namespace cs::test
