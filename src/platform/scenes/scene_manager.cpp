#include "platform/scenes/scene_manager.h"

#include "platform/scenes/assets.h"
#include "platform/core/engine.h"
#include "platform/scenes/loader.h"
#include "platform/tiled/tiled_import.h"

#include <fstream>

namespace cs {

SceneManager::SceneManager(Engine& engine) : engine_(engine) {}

bool SceneManager::loadList(std::string& error) {
  auto j = engine_.assets().readJson("scenes.json", error);
  if (!j) return false;
  if (!j->is_array()) {
    error = (engine_.assets().root() / "scenes.json").string() + ": expects a list of {\"name\", \"file\"}";
    return false;
  }
  list_.clear();
  for (size_t i = 0; i < j->size(); ++i) {
    const auto& e = (*j)[i];
    if (!e.is_object() || !e.value("name", nlohmann::json()).is_string() || !e.value("file", nlohmann::json()).is_string()) {
      error = (engine_.assets().root() / "scenes.json").string() + ": entry " + std::to_string(i) +
              " needs \"name\" and \"file\"";
      return false;
    }
    list_.push_back({static_cast<int>(i), e["name"].get<std::string>(), e["file"].get<std::string>()});
  }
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
  engine_.clearScene();
  std::filesystem::path path = entry.file;
  std::optional<nlohmann::json> j;
  if (path.is_absolute() || entry.index < 0) {
    std::ifstream in(path);
    if (!in) error = entry.file + ": cannot be read";
    else {
      j = nlohmann::json::parse(in, nullptr, false);
      if (j->is_discarded()) {
        error = entry.file + ": is not valid JSON";
        j.reset();
      }
    }
  } else {
    j = engine_.assets().readJson(entry.file, error);
    path = engine_.assets().root() / entry.file;
  }
  // Maps saved by the Tiled editor are converted to scene data first.
  if (j && path.extension() == ".tmj")
    j = tiledMapToScene(*j, path.string(), engine_.assets(), error, &engine_.types());
  if (!j || !loadScene(engine_, *j, path.string(), error)) {
    currentIndex_ = -1;
    currentName_.clear();
    return false;
  }
  currentIndex_ = entry.index;
  currentName_ = entry.name;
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
  if (!loadNow(next, error)) engine_.log().error(error);
}

}  // namespace cs
