// Short lines on the title screen when the player's saved files are in
// trouble: a save or options file that was damaged (and repaired or
// restored), cannot be read, or cannot be written. One line for the save,
// one for the options, each empty while its file is well; rewritten when a
// save fails later in the run, too.
#pragma once

#include <string>

#include "platform/core/component.h"
#include "platform/core/handle.h"
#include "platform/core/reflect.h"

class SaveHealthNotice : public cs::Behaviour {
 public:
  static constexpr const char* kTypeName = "SaveHealthNotice";
  static void describe(cs::Describe<SaveHealthNotice>& d);

  cs::ObjectRef saveLine;     // a label for the save's trouble
  cs::ObjectRef optionsLine;  // a label for the options file's trouble

  void onStart() override;
  void onFrame() override;

 private:
  void show(const cs::ObjectRef& line, const std::string& message, std::string& shown);
  std::string saveShown_, optionsShown_;
  bool started_ = false;
};
