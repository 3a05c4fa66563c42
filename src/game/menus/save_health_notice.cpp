/*
 * Compares the health messages of the save store and the options with what was last shown, every
 * frame, and rewrites a label only when its message differs.
 */
#include "game/menus/save_health_notice.h"

#include "platform/core/engine.h"
#include "platform/core/game_object.h"
#include "platform/core/services.h"
#include "platform/saves/live_options.h"
#include "platform/saves/settings_store.h"
#include "platform/ui/ui.h"

void SaveHealthNotice::describe(cs::Describe<SaveHealthNotice>& d) {
  d.field("saveLine", &SaveHealthNotice::saveLine).field("optionsLine", &SaveHealthNotice::optionsLine);
}

void SaveHealthNotice::show(const cs::ObjectRef& line, const std::string& message, std::string& shown) {
  // On the first pass started_ is still false, so even an empty message is written and replaces
  // whatever text the label began with.
  if (started_ && message == shown) return;
  shown = message;
  if (cs::GameObject* o = line.get())
    if (auto* text = o->getComponent<cs::Text>()) text->text = shown;
}

void SaveHealthNotice::onStart() { onFrame(); }

void SaveHealthNotice::onFrame() {
  show(saveLine, engine().store().health().message, saveShown_);
  const cs::LiveOptions* options = engine().services().options;
  // Without an options service the message is empty, which blanks the line.
  show(optionsLine, options ? options->health().message : std::string(), optionsShown_);
  started_ = true;
}
