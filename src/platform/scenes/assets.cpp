#include "platform/scenes/assets.h"

#include <fstream>

#include "platform/animation/animator_data.h"
#include "platform/display/sprite_sheet.h"

namespace cs {

Assets::Assets(std::filesystem::path root, Log& log) : root_(std::move(root)), log_(log) {}

std::optional<nlohmann::json> Assets::readJson(const std::string& relativePath, std::string& error) const {
  const std::filesystem::path file = root_ / relativePath;
  std::ifstream in(file);
  if (!in) {
    error = file.string() + ": cannot be read";
    return std::nullopt;
  }
  nlohmann::json j = nlohmann::json::parse(in, nullptr, false);
  if (j.is_discarded()) {
    error = file.string() + ": is not valid JSON";
    return std::nullopt;
  }
  return j;
}

std::optional<TemplateRef> Assets::findTemplate(const std::string& name, std::string& error) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  if (name.empty() || name.find("..") != std::string::npos) {
    error = "template \"" + name + "\": not a template name";
    return std::nullopt;
  }
  const std::string rel = "templates/" + name + ".json";
  auto j = readJson(rel, error);
  if (!j) return std::nullopt;
  return addTemplate(name, std::move(*j), (root_ / rel).string());
}

TemplateRef Assets::addTemplate(std::string name, nlohmann::json data, std::string file) {
  auto t = std::make_shared<Template>(Template{name, std::move(file), std::move(data)});
  templates_[name] = t;
  return t;
}

std::shared_ptr<const AnimatorData> Assets::findAnimator(const std::string& name, std::string& error) {
  if (auto it = animators_.find(name); it != animators_.end()) return it->second;
  if (name.empty() || name.find("..") != std::string::npos) {
    error = "animation controller \"" + name + "\": not a name";
    return nullptr;
  }
  auto data = loadAnimatorData(root_ / "animations" / (name + ".json"), error);
  if (!data) return nullptr;
  auto shared = std::make_shared<const AnimatorData>(std::move(*data));
  animators_[name] = shared;
  return shared;
}

const SpriteSheet* Assets::findSheet(const std::string& name, std::string& error) {
  if (auto it = sheets_.find(name); it != sheets_.end()) return it->second.get();
  std::shared_ptr<const SpriteSheet> sheet;
  if (!name.empty() && name.find("..") == std::string::npos) {
    if (auto j = readJson("pictures/" + name + ".json", error)) {
      if (auto parsed = SpriteSheet::fromJson(*j, name, error)) sheet = std::make_shared<SpriteSheet>(std::move(*parsed));
      else error = (root_ / "pictures" / (name + ".json")).string() + ": " + error;
    }
    if (!sheet) log_.error(error);
  }
  sheets_[name] = sheet;  // a missing sheet is reported once
  return sheet.get();
}

const PhysicsSettings& Assets::physicsSettings() {
  if (physics_) return *physics_;
  std::string error;
  if (std::filesystem::exists(root_ / "physics.json")) {
    if (auto j = readJson("physics.json", error)) physics_ = PhysicsSettings::fromJson(*j, error);
    if (!physics_) log_.error(error + "; using default physics settings");
  }
  if (!physics_) physics_ = PhysicsSettings();
  return *physics_;
}

json FieldTraits<TemplateRef>::toJson(const TemplateRef& t, const DumpContext*) { return t ? json(t->name) : json(); }

}  // namespace cs
