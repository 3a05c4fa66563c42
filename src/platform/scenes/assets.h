// The game's data under assets/: templates, scenes, animation controllers,
// physics settings. Parsed once and cached; every error names the file.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "platform/base/log.h"
#include "platform/core/data.h"
#include "platform/physics/physics_settings.h"
#include "platform/core/reflect.h"

namespace cs {

struct AnimatorData;

// Whether `dir` can serve as an assets folder (an existing folder); false
// with `error` ("DIR: why") otherwise.
bool assetsFolderUsable(const std::filesystem::path& dir, std::string& error);
struct SpriteSheet;

// A stored object description, cloned into scenes (see docs/data-formats.md).
struct Template {
  std::string name;
  std::string file;  // for error messages
  DataValue data;  // the object description (JSON inside the engine)
};

class Assets {
 public:
  Assets(std::filesystem::path root, Log& log);
  const std::filesystem::path& root() const { return root_; }

  // A path named in data, inside the assets folder: relative, without "..",
  // and no symlink on the way leads out of the folder. Null with `error`
  // ("WHAT "path": why") otherwise.
  // A path is looked up on disk once per scene load (a scene of 3,000
  // walkers asks for the same sound 3,000 times); forgetResolvedPaths()
  // starts a new load.
  std::optional<std::filesystem::path> resolve(const std::string& relativePath, std::string& error) const;
  void forgetResolvedPaths() {
    resolved_.clear();
    folders_.clear();
  }
  // One load, held for as long as it reads: the outermost starts a new load
  // (forgetResolvedPaths()); one opened inside it keeps what was found, so a
  // Tiled map's tilesets and templates and then the scene it becomes are
  // one load that works out each folder's real path once.
  class Load {
   public:
    explicit Load(Assets& assets) : assets_(assets) {
      if (assets_.openLoads_++ == 0) assets_.forgetResolvedPaths();
    }
    ~Load() { --assets_.openLoads_; }
    Load(const Load&) = delete;
    Load& operator=(const Load&) = delete;

   private:
    Assets& assets_;
  };
  // NAME in the assets' FOLDER ("fonts", "sounds"): resolve("FOLDER/NAME"),
  // and NAME itself must not be absolute either.
  std::optional<std::filesystem::path> resolveIn(const std::string& folder, const std::string& name,
                                                 std::string& error) const;
  // resolve(), and the path must name an existing regular file (a link to
  // one inside the folder counts): a folder, FIFO or device is refused, so
  // nothing ever waits on it. For files handed to libraries (pictures,
  // fonts, sounds).
  std::optional<std::filesystem::path> resolveFile(const std::string& relativePath, std::string& error) const;
  // The whole text of a data file: resolve(), then readRegularFile() of what
  // it gives, with the same answers and words. A plain path met first in
  // this load is checked by the open itself, which does not follow a link
  // as the path's last part (a link, or an open failing oddly, goes the
  // long way), instead of by a look at the file before opening it.
  enum class FileRead { Read, Refused, Unreadable };
  // Refused: `error` is resolve()'s; Unreadable: readRegularFile()'s problem.
  FileRead readFile(const std::string& relativePath, std::string& text, std::string& error) const;
  // The template assets/templates/NAME.json.
  std::optional<TemplateRef> findTemplate(const std::string& name, std::string& error);
  // Registers a template made in code (tests, generated content).
  TemplateRef addTemplate(std::string name, DataValue data, std::string file = "<code>");
  // The animation controller assets/animations/NAME.json.
  std::shared_ptr<const AnimatorData> findAnimator(const std::string& name, std::string& error);
  // Registers a controller made in code (tests); false with `error` when bad.
  bool addAnimator(const std::string& name, DataView data, std::string& error);
  // The sprite sheet assets/pictures/NAME.json (null when missing or bad;
  // the error is logged once).
  const SpriteSheet* findSheet(const std::string& name, std::string& error);
  // assets/physics.json, or defaults when it is missing or broken.
  const PhysicsSettings& physicsSettings();
  // Why physics.json could not be used (empty when it could, or is absent):
  // scenes refuse to load on a broken one, naming it.
  const std::string& physicsError() {
    physicsSettings();
    return physicsError_;
  }

 private:
  std::filesystem::path root_;
  Log& log_;
  std::map<std::string, TemplateRef> templates_;
  std::map<std::string, std::shared_ptr<const AnimatorData>> animators_;
  std::map<std::string, std::shared_ptr<const SpriteSheet>> sheets_;
  std::optional<PhysicsSettings> physics_;
  std::string physicsError_;
  std::filesystem::path canonicalRoot_;
  struct Resolved {
    std::optional<std::filesystem::path> path;
    std::string error;
  };
  mutable std::unordered_map<std::string, Resolved> resolved_;
  struct Folder {
    std::optional<std::filesystem::path> real;
    bool inside = false;  // the real path lies inside the assets folder
  };
  // Each folder's real path (links followed, as weakly_canonical), by its
  // path relative to the root; null when it could not be resolved.
  mutable std::unordered_map<std::string, Folder> folders_;
  int openLoads_ = 0;  // Load objects alive
  std::optional<std::filesystem::path> resolveOnDisk(const std::string& relativePath, std::string& error) const;
  std::optional<std::filesystem::path> realPathOf(const std::string& relativePath) const;
  // FOLDER's real path, resolved once per load (an entry of folders_).
  const Folder& folderOf(const std::string& folder) const;
};

}  // namespace cs
