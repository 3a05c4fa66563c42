/*
 * Replaces a file by way of a flushed temporary sibling, and reads one back with a verdict on its
 * state. The write order matters: data is flushed before the rename, and the folder after it, so a
 * crash should leave either the old contents or the new. The name helpers place the backup and the
 * damaged copies beside the file, and the checksum helpers give writer and reader the same text to
 * hash.
 */
#include "platform/saves/save_file.h"

#include "platform/base/checked_json.h"
#include "platform/saves/save_json.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <iostream>

namespace cs {
namespace fs = std::filesystem;

namespace {

// Must be called straight after the failing call, since the next system call may change errno.
std::string errnoText() { return std::strerror(errno); }

// A single write may take fewer bytes than asked: if 4 of 10 are taken, the loop goes on from the
// fifth byte with 6 left. An interrupted call is tried again.
bool writeAll(int fd, const std::string& data) {
  const char* p = data.data();
  std::size_t left = data.size();
  while (left > 0) {
    const ssize_t n = ::write(fd, p, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    p += n;
    left -= static_cast<std::size_t>(n);
  }
  return true;
}

// O_EXCL with O_NOFOLLOW: a new file of our own, never an existing one or
// the target of a link someone left in the folder.
int createExclusively(const fs::path& temp) {
  constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), kFlags, 0644);
  if (fd < 0 && errno == EEXIST) {
    // Left by a crash, or planted: unlink removes the link itself, not what
    // it points at. Tried once; a second one is someone racing us.
    ::unlink(temp.c_str());
    fd = ::open(temp.c_str(), kFlags, 0644);
  }
  return fd;
}

}  // namespace

bool writeFileAtomically(const fs::path& file, const std::string& data, std::string& error) {
  // The sibling lies in the same folder because rename cannot cross file systems.
  fs::path temp = file;
  temp += ".tmp";
  const int fd = createExclusively(temp);
  if (fd < 0) {
    error = "cannot create " + temp.string() + ": " + errnoText();
    return false;
  }
  const bool written = writeAll(fd, data) && ::fsync(fd) == 0;
  // The text is kept before close runs, as close may overwrite errno; close itself runs even after
  // a failed write, so the descriptor does not leak.
  const std::string writeError = written ? "" : errnoText();
  const bool closed = ::close(fd) == 0;
  if (!written || !closed) {
    error = written ? errnoText() : writeError;
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), file.c_str()) != 0) {
    error = errnoText();
    ::unlink(temp.c_str());
    return false;
  }
  // The rename itself must reach the disk too.
  const fs::path dir = file.has_parent_path() ? file.parent_path() : fs::path(".");
  const int dirFd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (dirFd < 0) {
    error = "could not open folder to flush it: " + errnoText();
    return false;
  }
  const bool flushed = ::fsync(dirFd) == 0;
  if (!flushed) error = "could not flush folder: " + errnoText();
  ::close(dirFd);
  return flushed;
}

std::string contentChecksum(std::string_view text) {
  // Changing either constant would make checksums already stored in players' files fail, and those
  // files would read as Damaged. The product wraps at 64 bits, which unsigned arithmetic allows.
  std::uint64_t h = 1469598103934665603ull;
  for (unsigned char c : text) {
    h ^= c;
    h *= 1099511628211ull;
  }
  // Sixteen digits and the closing zero; padding keeps small values at full width.
  char out[17];
  std::snprintf(out, sizeof out, "%016llx", static_cast<unsigned long long>(h));
  return out;
}

void tellOnConsole(const SaveHealth& health, const fs::path& file) {
  if (!health.fine()) std::cerr << "catstep: " << health.message << " (" << file.string() << ")\n";
}

fs::path backupOf(const fs::path& file) {
  fs::path b = file;
  b += ".bak";
  return b;
}

fs::path asideNameFor(const fs::path& file) {
  std::error_code ec;
  fs::path candidate = file;
  candidate += ".corrupt";
  // A rename replaces an existing target, so a taken name must be skipped: with ".corrupt" present
  // the next try is ".corrupt.1". The link itself is tested, so even a dangling one counts as
  // taken.
  for (int n = 1; fs::exists(fs::symlink_status(candidate, ec)); ++n) {
    candidate = file;
    candidate += ".corrupt." + std::to_string(n);
  }
  return candidate;
}

// The document comes by value, so erasing the checksum leaves the caller's copy whole.
std::string checkedPayload(nlohmann::json doc) {
  doc.erase("checksum");
  return doc.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

SaveRead readSaveDocument(const fs::path& path, nlohmann::json& doc, std::string& why) {
  std::error_code ec;
  // A dangling link is not Missing, as the link itself exists.
  if (!fs::exists(fs::symlink_status(path, ec))) return SaveRead::Missing;
  std::string text;
  if (!readRegularFile(path, text, why)) return SaveRead::Unreadable;
  std::string problem;
  auto parsed = parseCheckedJson(text, problem);
  if (!parsed) {
    why = "not valid JSON (" + problem + ")";
    return SaveRead::Damaged;
  }
  doc = std::move(*parsed);
  return SaveRead::Good;
}

}  // namespace cs
