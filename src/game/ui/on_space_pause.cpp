#include "game/ui/on_space_pause.h"

#include "platform/core/engine.h"

void OnSpacePause::onFrame() {
  if (!engine().input().keyDown("Space")) return;
  cs::Clock& clock = engine().time();
  // Only the two exact values toggle; a slow-motion scale is left alone.
  if (clock.timeScale() == 1.0f) clock.setTimeScale(0);
  else if (clock.timeScale() == 0.0f) clock.setTimeScale(1);
}
