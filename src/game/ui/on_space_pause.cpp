#include "game/ui/on_space_pause.h"

#include "game/ui/game_canvas_manager.h"
#include "platform/core/engine.h"
#include "platform/core/game_object.h"

void OnSpacePause::describe(cs::Describe<OnSpacePause>& d) {
  d.field("caption", &OnSpacePause::caption).state("frozeIt", &OnSpacePause::frozeIt_);
}

void OnSpacePause::onFrame() {
  cs::Clock& clock = engine().time();
  if (!screens_) screens_ = gameObject().getComponent<GameCanvasManager>();
  const bool panelUp = screens_ && screens_->panelShown();
  // A panel holds the game still: Space must not set the level running again
  // behind the pause, game-over or level-complete panel.
  if (!panelUp && engine().input().keyDown("Space")) {
    // Only the two exact values toggle; a slow-motion scale is left alone.
    if (clock.timeScale() == 1.0f) {
      clock.setTimeScale(0);
      frozeIt_ = true;
    } else if (clock.timeScale() == 0.0f) {
      clock.setTimeScale(1);
    }
  }
  if (clock.timeScale() != 0.0f) frozeIt_ = false;
  cs::GameObject* label = caption.get();
  if (!label) return;
  const bool show = frozeIt_ && !panelUp;
  if (label->activeSelf() != show) label->setActive(show);
}
