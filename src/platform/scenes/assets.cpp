#include "platform/scenes/assets.h"

#include <algorithm>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

#include "platform/animation/animator_data.h"
#include "platform/base/checked_json.h"
#include "platform/display/sprite_sheet.h"
#include "platform/scenes/asset_json.h"

namespace cs {

namespace fs = std::filesystem;

namespace {

// Whether every part of a relative path is a plain name: no empty part, no
// "." or "..".
bool plainParts(const std::string& path) {
  size_t start = 0;
  for (;;) {
    const size_t end = std::min(path.find('/', start), path.size());
    const std::string_view part(path.data() + start, end - start);
    if (part.empty() || part == "." || part == "..") return false;
    if (end == path.size()) return true;
    start = end + 1;
  }
}

// Whether `real` is `root` or lies under it, part by part.
bool within(const fs::path& root, const fs::path& real) {
  return std::mismatch(root.begin(), root.end(), real.begin(), real.end()).first == root.end();
}

}  // namespace

bool assetsFolderUsable(const fs::path& dir, std::string& error) {
  std::error_code ec;
  if (fs::is_directory(dir, ec)) return true;
  error = dir.string() + (fs::exists(dir, ec) ? ": not a folder" : ": no such folder");
  return false;
}

Assets::Assets(fs::path root, Log& log) : root_(std::move(root)), log_(log) {
  std::error_code ec;
  canonicalRoot_ = fs::weakly_canonical(root_, ec);
  if (ec) canonicalRoot_ = root_.lexically_normal();
}

std::optional<fs::path> Assets::resolve(const std::string& relativePath, std::string& error) const {
  auto it = resolved_.find(relativePath);
  if (it == resolved_.end()) {
    Resolved r;
    r.path = resolveOnDisk(relativePath, r.error);
    it = resolved_.emplace(relativePath, std::move(r)).first;
  }
  if (!it->second.path) error = it->second.error;
  return it->second.path;
}

std::optional<fs::path> Assets::resolveOnDisk(const std::string& relativePath, std::string& error) const {
  const auto refuse = [&](const std::string& why) {
    error = safeDump(relativePath) + ": " + why;
    return std::nullopt;
  };
  if (relativePath.empty()) return refuse("an empty path");
  if (relativePath.find('\0') != std::string::npos) return refuse("a path with a NUL byte");
  // A plain path whose folder lies inside the assets folder is inside too,
  // unless its last part is a link: one look at that part decides, without
  // taking the path apart.
  if (plainParts(relativePath)) {
    const size_t slash = relativePath.rfind('/');
    const Folder& folder = folderOf(slash == std::string::npos ? "" : relativePath.substr(0, slash));
    struct stat st {};
    if (folder.real && folder.inside &&
        (::lstat((canonicalRoot_ / relativePath).c_str(), &st) == 0 ? !S_ISLNK(st.st_mode)
                                                                    : (errno == ENOENT || errno == ENOTDIR)))
      return root_ / relativePath;
  }
  const fs::path rel(relativePath);
  if (rel.is_absolute() || rel.has_root_name() || rel.has_root_directory())
    return refuse("an absolute path; paths in data are relative to the assets folder");
  for (const fs::path& part : rel)
    if (part == "..") return refuse("a path with \"..\"; paths in data stay inside the assets folder");
  // Symlinks are followed only while they stay inside the folder.
  std::optional<fs::path> real = realPathOf(relativePath);
  if (!real) {
    std::error_code ec;
    real = fs::weakly_canonical(canonicalRoot_ / rel, ec);
    if (ec) return refuse("cannot be resolved: " + ec.message());
  }
  if (!within(canonicalRoot_, *real)) return refuse("leads outside the assets folder (through a link)");
  return root_ / rel;
}


// What weakly_canonical(canonicalRoot_ / relativePath) gives, found with one
// lstat when it is provably the same: a plain path whose last part is no
// link has the real path of its folder with that name appended, whether
// the name exists or not (weakly_canonical appends what does not exist).
// Each folder is resolved once per load, the same way from the root's.
// Null when the long way must decide (a link, or an error it reports in its
// own words).
std::optional<fs::path> Assets::realPathOf(const std::string& relativePath) const {
  if (!plainParts(relativePath)) return std::nullopt;
  const size_t slash = relativePath.rfind('/');
  const Folder& folder = folderOf(slash == std::string::npos ? "" : relativePath.substr(0, slash));
  if (!folder.real) return std::nullopt;
  struct stat st {};
  const fs::path full = canonicalRoot_ / relativePath;
  if (::lstat(full.c_str(), &st) == 0 ? S_ISLNK(st.st_mode) : (errno != ENOENT && errno != ENOTDIR))
    return std::nullopt;
  return *folder.real / (slash == std::string::npos ? relativePath : relativePath.substr(slash + 1));
}

const Assets::Folder& Assets::folderOf(const std::string& folder) const {
  auto it = folders_.find(folder);
  if (it == folders_.end()) {
    std::optional<fs::path> real = folder.empty() ? std::nullopt : realPathOf(folder);
    if (!real) {
      std::error_code ec;
      real = fs::weakly_canonical(folder.empty() ? canonicalRoot_ : canonicalRoot_ / folder, ec);
      if (ec) real.reset();
    }
    const bool inside = real && within(canonicalRoot_, *real);
    it = folders_.emplace(folder, Folder{std::move(real), inside}).first;
  }
  return it->second;
}

Assets::FileRead Assets::readFile(const std::string& relativePath, std::string& text, std::string& error) const {
  // The short way answers only where resolve() would say yes: a plain path
  // (no "..", no "." or empty part, not absolute) in a folder inside the
  // assets folder, whose last part is no link. A name in such a folder is
  // inside too.
  if (!resolved_.count(relativePath) && plainParts(relativePath) && relativePath.find('\0') == std::string::npos) {
    const size_t slash = relativePath.rfind('/');
    const Folder& folder = folderOf(slash == std::string::npos ? "" : relativePath.substr(0, slash));
    if (folder.real && folder.inside) {
      fs::path path = root_ / relativePath;
      const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY | O_NOFOLLOW);
      const int openError = fd < 0 ? errno : 0;
      // What resolve() then readRegularFile() answer for a file that is
      // there, or missing (lstat says so too, and resolve() lets it by).
      if (fd >= 0 || openError == ENOENT || openError == ENOTDIR) {
        resolved_.emplace(relativePath, Resolved{std::move(path), {}});
        if (fd < 0) {
          error = openProblem(openError);
          return FileRead::Unreadable;
        }
        const bool read = readOpenFile(fd, text, error);
        ::close(fd);
        return read ? FileRead::Read : FileRead::Unreadable;
      }
    }
  }
  const auto path = resolve(relativePath, error);
  if (!path) return FileRead::Refused;
  return readRegularFile(*path, text, error) ? FileRead::Read : FileRead::Unreadable;
}

std::optional<fs::path> Assets::resolveIn(const std::string& folder, const std::string& name,
                                          std::string& error) const {
  const fs::path n(name);
  if (n.is_absolute() || n.has_root_name() || n.has_root_directory()) {
    error = safeDump(name) + ": an absolute path; names in data are relative to the assets' " + folder + " folder";
    return std::nullopt;
  }
  return resolve(folder + "/" + name, error);
}

std::optional<fs::path> Assets::resolveFile(const std::string& relativePath, std::string& error) const {
  auto path = resolve(relativePath, error);
  if (!path) return std::nullopt;
  std::error_code ec;
  const fs::file_status st = fs::status(*path, ec);
  if (ec || !fs::exists(st)) error = safeDump(relativePath) + ": does not exist";
  else if (fs::is_directory(st)) error = safeDump(relativePath) + ": is a folder, not a file";
  else if (!fs::is_regular_file(st)) error = safeDump(relativePath) + ": is not a regular file";
  else return path;
  return std::nullopt;
}

std::optional<json> readAssetJson(const Assets& assets, const std::string& relativePath, std::string& error) {
  const std::string shown = (assets.root() / relativePath).string();
  std::string text;
  if (assets.readFile(relativePath, text, error) != Assets::FileRead::Read) {
    error = shown + ": " + error;
    return std::nullopt;
  }
  auto j = parseCheckedJson(text, error);
  if (!j) error = shown + ": " + error;
  return j;
}

std::optional<TemplateRef> Assets::findTemplate(const std::string& name, std::string& error) {
  if (auto it = templates_.find(name); it != templates_.end()) return it->second;
  if (name.empty()) {
    error = "template \"\": not a template name";
    return std::nullopt;
  }
  const std::string rel = "templates/" + name + ".json";
  auto j = readAssetJson(*this, rel, error);
  if (!j) return std::nullopt;
  return addTemplate(name, ownData(std::move(*j)), (root_ / rel).string());
}

TemplateRef Assets::addTemplate(std::string name, DataValue data, std::string file) {
  auto t = std::make_shared<Template>(Template{name, std::move(file), std::move(data)});
  templates_[name] = t;
  return t;
}

std::shared_ptr<const AnimatorData> Assets::findAnimator(const std::string& name, std::string& error) {
  if (auto it = animators_.find(name); it != animators_.end()) return it->second;
  const std::string rel = "animations/" + name + ".json";
  std::string text;
  const FileRead read = readFile(rel, text, error);
  if (read == FileRead::Refused) {
    error = "animation controller " + safeDump(name) + ": " + error;
    return nullptr;
  }
  const std::string file = (root_ / fs::path(rel)).string();
  std::optional<json> document;
  if (read == FileRead::Read) document = parseCheckedJson(text, error);
  if (!document) {
    error = file + ": " + error;
    return nullptr;
  }
  auto data = parseAnimatorData(view(*document), file, error);
  if (!data) return nullptr;
  auto shared = std::make_shared<const AnimatorData>(std::move(*data));
  animators_[name] = shared;
  return shared;
}

bool Assets::addAnimator(const std::string& name, DataView data, std::string& error) {
  auto parsed = parseAnimatorData(data, name + ".json", error);
  if (!parsed) return false;
  animators_[name] = std::make_shared<const AnimatorData>(std::move(*parsed));
  return true;
}

const SpriteSheet* Assets::findSheet(const std::string& name, std::string& error) {
  if (auto it = sheets_.find(name); it != sheets_.end()) return it->second.get();
  std::shared_ptr<const SpriteSheet> sheet;
  if (auto j = readAssetJson(*this, "pictures/" + name + ".json", error)) {
    if (auto parsed = SpriteSheet::fromJson(*j, name, error)) {
      // The picture the sheet names must lie inside the assets folder too.
      if (resolveIn("pictures", parsed->image, error)) sheet = std::make_shared<SpriteSheet>(std::move(*parsed));
      else error = "sheet \"" + name + "\": \"image\": " + error;
    }
    if (!sheet) error = (root_ / "pictures" / (name + ".json")).string() + ": " + error;
  }
  if (!sheet) log_.error(error);
  sheets_[name] = sheet;  // a missing sheet is reported once
  return sheet.get();
}

const PhysicsSettings& Assets::physicsSettings() {
  if (physics_) return *physics_;
  std::string error;
  if (std::filesystem::exists(root_ / "physics.json")) {
    const std::string file = (root_ / "physics.json").string();
    if (auto j = readAssetJson(*this, "physics.json", error)) {
      physics_ = PhysicsSettings::fromJson(view(*j), error);
      if (!physics_) error = file + ": " + error;
    }
    if (!physics_) {
      physicsError_ = error;
      log_.error(error + "; using default physics settings");
    }
  }
  if (!physics_) physics_ = PhysicsSettings();
  return *physics_;
}

void FieldTraits<TemplateRef>::write(const TemplateRef& t, DataSlot out, const DumpContext*) {
  if (t) out.set(t->name);
  else out.setNull();
}

}  // namespace cs
