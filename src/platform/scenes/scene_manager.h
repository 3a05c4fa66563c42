// The game's ordered scene list (assets/scenes.json) and scene changes. A
// change replaces every object not kept across scenes; it takes effect at
// the end of the frame in which it was asked for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/core/engine_system.h"

namespace cs {

class Engine;

struct SceneEntry {
  int index;
  std::string name;
  std::string file;  // relative to the assets folder
  bool level = false;  // a campaign level ("level": true in the list)
};

// A scene loading in the background: progress climbs to 0.9 while loading,
// then done.
struct BackgroundLoad {
  int sceneIndex = -1;
  float progress = 0;
  bool done = false;
};

// An engine system: after each frame it makes the scene change asked for.
class SceneManager : public EngineSystem {
 public:
  explicit SceneManager(Engine& engine);

  SystemPhases phases() const override { return phaseSet(SystemPhase::AfterFrame); }
  void afterFrame() override { applyPending(); }

  // Reads the scene list; logs and returns false on bad data.
  bool loadList(std::string& error);
  const std::vector<SceneEntry>& list() const { return list_; }
  // Replaces the list (tests and tools that play with a longer campaign).
  void setList(std::vector<SceneEntry> list) { list_ = std::move(list); }
  const SceneEntry* byName(const std::string& name) const;
  const SceneEntry* byIndex(int index) const;
  // The campaign: the run of level entries from index 1, in play order. Test
  // and demo scenes after it are not levels.
  int levelCount() const;
  bool isLevel(int index) const { return index >= 1 && index <= levelCount(); }

  // The scene being played (index -1 and its file name for a scene file
  // loaded directly).
  int currentIndex() const { return currentIndex_; }
  const std::string& currentName() const { return currentName_; }

  // Loads at the end of this frame.
  void load(int index);
  void load(const std::string& name);
  void loadFile(const std::string& file);  // a scene file outside the list
  // Starts a background load; the returned state updates each frame.
  const BackgroundLoad* loadInBackground(int index);
  const BackgroundLoad* backgroundLoad() const { return background_ ? &*background_ : nullptr; }
  // Frames a background load takes before it is done (0.9 / frames per frame).
  void setBackgroundFrames(int frames) { backgroundFrames_ = frames < 1 ? 1 : frames; }

  // Loads a scene right now (the runner's first scene, tests), replacing the
  // objects not kept across scenes. Returns false with `error` filled on bad
  // data; the scene that was running then goes on untouched.
  bool loadNow(const SceneEntry& entry, std::string& error);

  // Called by the engine at the end of each frame.
  void applyPending();

 private:
  Engine& engine_;
  std::vector<SceneEntry> list_;
  int currentIndex_ = -1;
  std::string currentName_;
  std::optional<SceneEntry> pending_;
  std::optional<BackgroundLoad> background_;
  int backgroundFrames_ = 6;
};

}  // namespace cs
