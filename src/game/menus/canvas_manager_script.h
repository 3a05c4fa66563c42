// The level lists: opens the level buttons that progress allows (every
// level up to the one after the furthest completed), gives the next level
// to play the CurrentLevel picture, and remembers each world's scroll
// position. A button whose level is not in the game yet shows "coming soon"
// and cannot be pressed. Button j plays the level at scene index j + 1.
#pragma once

#include <string>
#include <vector>

#include "platform/core/component.h"
#include "platform/core/reflect.h"

class CanvasManagerScript : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "CanvasManagerScript";
  static void describe(cs::Describe<CanvasManagerScript>& d);

  cs::ObjectRef scrollBar1;  // with a Scrollbar
  cs::ObjectRef scrollBar2;
  std::vector<cs::ObjectRef> LevelButtons;  // every world's, in play order
  int noOfLevelsCompleated = 0;
  float scrollTo = 0;
  std::string CurrentLevel;  // frame of the ui sheet for the next level's button
  std::string ComingSoonText = "coming soon";

  void LoadLevelSelection1();
  void scrollValue1();
  void LoadLevelSelection2();
  void scrollValue2();

  void onStart() override;

 private:
  void restore(cs::ObjectRef& bar, const char* key, float fallback);
  void remember(cs::ObjectRef& bar, const char* key);
};
