#include "platform/scenes/scene_manager.h"

#include "platform/scenes/asset_json.h"
#include "platform/base/checked_json.h"
#include "platform/scenes/assets.h"
#include "platform/core/engine.h"
#include "platform/scenes/loader.h"
#include "platform/tiled/tiled_import.h"
#include "platform/tiled/tiled_xml.h"

namespace cs {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

bool SceneManager::loadList(std::string& error) {
  const std::string file = (engine_.assets().root() / "scenes.json").string();
  auto j = readAssetJson(engine_.assets(), "scenes.json", error);
  if (!j) return false;
  if (!j->is_array()) {
    error = file + ": expects a list of {\"name\", \"file\"}";
    return false;
  }
  std::vector<SceneEntry> list;
  for (size_t i = 0; i < j->size(); ++i) {
    const auto& e = (*j)[i];
    const DataReader in = DataReader(file, error).at("entry " + std::to_string(i));
    SceneEntry entry{static_cast<int>(i), "", ""};
    bool level = false;
    if (!in.keys(e, "", {"name", "file", "level", "comment"}) || !in.get(e, "name", entry.name, true) ||
        !in.get(e, "file", entry.file, true) || !in.get(e, "level", level, false))
      return false;
    if (entry.name.empty()) return in.fail("name", "a scene needs a name");
    // The file is checked now, so a bad entry names scenes.json, not a scene.
    if (std::string why; !engine_.assets().resolve(entry.file, why)) return in.fail("file", why);
    entry.level = level;
    list.push_back(std::move(entry));
  }
  list_ = std::move(list);
  return true;
}

const SceneEntry* SceneManager::byName(const std::string& name) const {
  for (const SceneEntry& e : list_)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneEntry* SceneManager::byIndex(int index) const {
  return index >= 0 && index < static_cast<int>(list_.size()) ? &list_[index] : nullptr;
}

int SceneManager::levelCount() const {
  int n = 0;
  while (n + 1 < static_cast<int>(list_.size()) && list_[n + 1].level) ++n;
  return n;
}

void SceneManager::load(int index) {
  if (const SceneEntry* e = byIndex(index)) pending_ = *e;
  else engine_.log().error("scene index " + std::to_string(index) + " is not in the scene list");
}

void SceneManager::load(const std::string& name) {
  if (const SceneEntry* e = byName(name)) pending_ = *e;
  else engine_.log().error("scene \"" + name + "\" is not in the scene list");
}

void SceneManager::loadFile(const std::string& file) { pending_ = SceneEntry{-1, file, file}; }

const BackgroundLoad* SceneManager::loadInBackground(int index) {
  if (!byIndex(index)) {
    engine_.log().error("scene index " + std::to_string(index) + " is not in the scene list");
    return nullptr;
  }
  background_ = BackgroundLoad{index, 0, false};
  return &*background_;
}

bool SceneManager::loadNow(const SceneEntry& entry, std::string& error) {
  // From the scene's file to its last object: a map's tilesets, templates
  // and pictures and then the scene built from it look at the disk once.
  const Assets::Load load(engine_.assets());
  std::filesystem::path path = entry.file;
  std::optional<nlohmann::json> j;
  if (!engine_.assets().physicsError().empty()) {
    error = engine_.assets().physicsError();  // every scene needs the physics layers
  } else if (tiled::isTiledXml(entry.file)) {
    // .tmx maps are XML; the Tiled reader brings them to the .tmj form.
    std::optional<std::filesystem::path> resolved = path;
    if (!path.is_absolute() && entry.index >= 0) resolved = engine_.assets().resolve(entry.file, error);
    if (resolved) {
      path = *resolved;
      j = tiled::readTiledFile(path.string(), error);
    }
  } else if (path.is_absolute() || entry.index < 0) {
    // A scene file named on the command line, not by data.
    j = readCheckedJson(path, entry.file, error);
  } else {
    j = readAssetJson(engine_.assets(), entry.file, error);
    path = engine_.assets().root() / entry.file;
  }
  // Maps saved by the Tiled editor are converted to scene data first.
  if (j && tiled::isTiledMap(path.string())) {
    std::optional<nlohmann::json> scene = tiledMapToScene(*j, path.string(), engine_.assets(), error, &engine_.types());
    freeJsonTree(*j);
    j = std::move(scene);
  }
  // The old scene goes only once the new one is built: a scene that fails
  // to load leaves the old one running.
  const bool ok = j && loadScene(engine_, *j, path.string(), error, [this] { engine_.clearScene(); });
  if (j) freeJsonTree(*j);  // nothing built refers to it
  engine_.flushDestroyed();
  if (!ok) return false;
  currentIndex_ = entry.index;
  currentName_ = entry.name;
  engine_.log().info("scene \"" + entry.name + "\" starts");
  return true;
}

void SceneManager::applyPending() {
  if (background_ && !pending_) {
    // Progress climbs in even steps to 0.9; the frame after, the scene swaps.
    if (background_->progress >= 0.9f - 1e-6f) {
      background_->done = true;
      pending_ = list_[background_->sceneIndex];
    } else {
      background_->progress = std::min(0.9f, background_->progress + 0.9f / backgroundFrames_);
    }
  }
  if (!pending_) return;
  SceneEntry next = *pending_;
  pending_.reset();
  background_.reset();
  std::string error;
  if (!loadNow(next, error))
    engine_.log().error("scene \"" + next.name + "\" not loaded, \"" + (currentName_.empty() ? "(none)" : currentName_) +
                        "\" goes on: " + error);
}

}  // namespace cs
