#include "platform/core/io/FileReplacement.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view temporary_suffix = ".tmp";
constexpr std::size_t unique_length = 6;
constexpr char unique_letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
// Names tried before giving up: a clash is one in 56 billion per try.
constexpr int create_attempts = 100;

bool IsUniqueLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'); }

std::string UniqueEnding() {
  unsigned char random[unique_length];
  std::size_t filled = 0;
  while (filled < unique_length) {
    const ssize_t got = ::getrandom(random + filled, unique_length - filled, 0);
    if (got > 0) filled += static_cast<std::size_t>(got);
  }
  std::string ending;
  for (const unsigned char r : random) ending += unique_letters[r % (sizeof unique_letters - 1)];
  return ending;
}

bool SameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether `path` still names the file open as `fd`.
bool StillNamed(int fd, const std::string& path) {
  struct stat open {};
  struct stat named {};
  return ::fstat(fd, &open) == 0 && ::lstat(path.c_str(), &named) == 0 && SameFile(open, named);
}

}  // namespace

bool FileReplacement::IsTemporaryOf(const std::string& name, const std::string& targetName) {
  if (!name.starts_with(targetName + ".") || !name.ends_with(temporary_suffix)) return false;
  const std::size_t middle = name.size() - targetName.size() - 1 - temporary_suffix.size();
  if (middle != unique_length) return false;
  for (std::size_t i = targetName.size() + 1; i < targetName.size() + 1 + unique_length; ++i)
    if (!IsUniqueLetter(name[i])) return false;
  return true;
}

FileReplacement::FileReplacement(std::string path) : target(std::move(path)) {
  SweepStale();
  CreateTemporary();
}

FileReplacement::~FileReplacement() { Abandon(); }

void FileReplacement::SweepStale() const {
  const fs::path targetPath(target);
  const std::string targetName = targetPath.filename().string();
  // The one temporary name of earlier versions, which no live writer uses any more.
  const std::string former = targetName + std::string(temporary_suffix);
  std::error_code error;
  const fs::path folder = targetPath.has_parent_path() ? targetPath.parent_path() : fs::path(".");
  for (fs::directory_iterator entry(folder, error), end; !error && entry != end; entry.increment(error)) {
    const std::string name = entry->path().filename().string();
    if (name != former && !IsTemporaryOf(name, targetName)) continue;
    const std::string stale = entry->path().string();
    const int fd = ::open(stale.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
    if (fd < 0) continue;
    // Held by a writer: still being written. Free, and still under that name: its writer is gone.
    if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && StillNamed(fd, stale)) ::unlink(stale.c_str());
    ::close(fd);
  }
}

void FileReplacement::CreateTemporary() {
  int lastError = EEXIST;
  for (int attempt = 0; attempt < create_attempts; ++attempt) {
    const std::string candidate = target + "." + UniqueEnding() + std::string(temporary_suffix);
    // 0666 as fopen would: the process's umask decides, as it did for the file being replaced.
    const int fd = ::open(candidate.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0) {
      lastError = errno;
      if (lastError == EEXIST) continue;
      break;
    }
    // A sweep may have found the file between its creation and this lock, taken it for a dead
    // writer's and removed it: then the name is gone, and a new one is made.
    if (::flock(fd, LOCK_EX) != 0 || !StillNamed(fd, candidate)) {
      lastError = errno;
      ::close(fd);
      continue;
    }
    file.reset(::fdopen(fd, "wb"));
    if (!file) {
      lastError = errno;
      ::close(fd);
      ::unlink(candidate.c_str());
      break;
    }
    temporary = candidate;
    return;
  }
  errno = lastError;
  Fail("cannot create file", target);
}

void FileReplacement::Write(const void* bytes, std::size_t count) {
  if (!file) {
    errno = EBADF;
    Fail("file written after it was put in place", target);
  }
  if (count > 0 && std::fwrite(bytes, 1, count, file.get()) != count) Fail("cannot write file", target);
}

void FileReplacement::Commit() {
  if (!file) {
    errno = EBADF;
    Fail("file put in place twice", target);
  }
  // The rename must never put in place bytes that are not on the disk yet.
  if (std::fflush(file.get()) != 0 || ::fsync(::fileno(file.get())) != 0) Fail("cannot write file", target);
  // Renamed while still locked, so no sweep takes it for a dead writer's on the way.
  if (std::rename(temporary.c_str(), target.c_str()) != 0) Fail("cannot replace file", target);
  temporary.clear();
  // The bytes are on the disk and in place: closing releases the lock and can lose nothing.
  file.reset();
}

void FileReplacement::Fail(const char* what, const std::string& path) {
  // Read before Abandon, whose calls may change errno.
  const std::error_code error(errno, std::generic_category());
  Abandon();
  throw std::filesystem::filesystem_error(what, path, error);
}

void FileReplacement::Abandon() {
  // Removed before the lock goes with the file, so no sweep meets it half-removed.
  if (!temporary.empty()) {
    ::unlink(temporary.c_str());
    temporary.clear();
  }
  file.reset();
}

}  // namespace Engine
