// The sprite display: draws one frame of a sprite sheet at its object, with a
// tint, and tells whether any camera sees it.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

namespace cs {

struct SpriteSheet;
struct SpriteFrame;

// The drawing layers, back to front; data names one of them.
inline const std::vector<std::string> kSortingLayers{"Background", "Default", "Foreground", "UI"};

class SpriteDisplay : public Component {
 public:
  static constexpr const char* kTypeName = "SpriteDisplay";
  static void describe(Describe<SpriteDisplay>& d);

  std::string sheet;          // assets/pictures/NAME.json
  std::string frame;          // frame name in the sheet
  Color color = Color::white();  // tint
  std::string sortingLayer = "Default";
  int order = 0;
  bool flipX = false, flipY = false;
  // When an animation controller on the object has sprite frames, they
  // replace `frame` each frame.
  bool followAnimation = true;

  void setColor(Color c) { color = c; }
  // The world rectangle the picture covers (min, max).
  std::pair<Vec2, Vec2> bounds() const;
  // True when the picture lies in the view of the scene's camera.
  bool isVisible() const;

 private:
  // The sheet and frame `bounds` last looked up, by the names they were
  // found under: a background asks whether it is seen every frame, and the
  // names seldom change (sheets stay loaded as long as the engine).
  mutable std::string boundsSheetName_, boundsFrameName_;
  mutable const SpriteSheet* boundsSheet_ = nullptr;
  mutable const SpriteFrame* boundsFrame_ = nullptr;
  mutable bool boundsLooked_ = false;
};

}  // namespace cs
