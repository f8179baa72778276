/*
 * Writes a temporary file and renames it over the target on Commit. The open stream marks a
 * replacement in progress, and a non-empty temporary name marks a file still to be removed.
 */
#include "platform/core/io/FileReplacement.h"

#include <unistd.h>
#include <cerrno>
#include <filesystem>
#include <system_error>
#include <utility>

namespace Engine {

FileReplacement::FileReplacement(std::string path) : target(std::move(path)), temporary(target + ".tmp") {
  file.reset(std::fopen(temporary.c_str(), "wb"));
  if (!file) {
    const int error = errno;
    // Emptied so that Abandon does not remove a file this object never opened; errno is kept for
    // Fail.
    temporary.clear();
    errno = error;
    Fail("cannot create file", target);
  }
}

FileReplacement::~FileReplacement() { Abandon(); }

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
  // Ownership is released first because a stream must not be closed again even when fclose fails.
  if (std::fclose(file.release()) != 0) Fail("cannot write file", target);
  if (std::rename(temporary.c_str(), target.c_str()) != 0) Fail("cannot replace file", target);
  temporary.clear();
}

void FileReplacement::Fail(const char* what, const std::string& path) {
  // Read before Abandon, whose calls may change errno.
  const std::error_code error(errno, std::generic_category());
  Abandon();
  throw std::filesystem::filesystem_error(what, path, error);
}

void FileReplacement::Abandon() {
  file.reset();
  if (!temporary.empty()) {
    std::remove(temporary.c_str());
    temporary.clear();
  }
}

}  // namespace Engine
