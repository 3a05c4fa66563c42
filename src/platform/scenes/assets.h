// The game's data under assets/: templates, scenes, animation controllers,
// physics settings. Parsed once and cached; every error names the file.
#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/base/log.h"
#include "platform/physics/physics_settings.h"
#include "platform/core/reflect.h"

namespace cs {

struct AnimatorData;
struct SpriteSheet;

// A stored object description, cloned into scenes (see docs/data-formats.md).
struct Template {
  std::string name;
  std::string file;  // for error messages
  nlohmann::json data;
};

class Assets {
 public:
  Assets(std::filesystem::path root, Log& log);
  const std::filesystem::path& root() const { return root_; }

  // Reads and parses a JSON file under the assets folder.
  std::optional<nlohmann::json> readJson(const std::string& relativePath, std::string& error) const;
  // The template assets/templates/NAME.json.
  std::optional<TemplateRef> findTemplate(const std::string& name, std::string& error);
  // Registers a template made in code (tests, generated content).
  TemplateRef addTemplate(std::string name, nlohmann::json data, std::string file = "<code>");
  // The animation controller assets/animations/NAME.json.
  std::shared_ptr<const AnimatorData> findAnimator(const std::string& name, std::string& error);
  // The sprite sheet assets/pictures/NAME.json (null when missing or bad;
  // the error is logged once).
  const SpriteSheet* findSheet(const std::string& name, std::string& error);
  // assets/physics.json, or defaults when it is missing.
  const PhysicsSettings& physicsSettings();

 private:
  std::filesystem::path root_;
  Log& log_;
  std::map<std::string, TemplateRef> templates_;
  std::map<std::string, std::shared_ptr<const AnimatorData>> animators_;
  std::map<std::string, std::shared_ptr<const SpriteSheet>> sheets_;
  std::optional<PhysicsSettings> physics_;
};

}  // namespace cs
