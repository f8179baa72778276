/*
 * Mounts a size-limited tmpfs on a temporary folder, and can fill it or turn it read-only.
 */
#include "support/SmallDisk.h"

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <vector>

namespace VexloTest {

SmallDisk::SmallDisk(std::size_t bytes) {
  const std::string options = "size=" + std::to_string(bytes) + ",mode=0755";
  if (::mount("tmpfs", dir.Path().c_str(), "tmpfs", MS_NOSUID | MS_NODEV, options.c_str()) != 0) {
    // Kept as text instead of thrown, so that a test can skip.
    problem = std::string("cannot mount a tmpfs (needs root): ") + std::strerror(errno);
    return;
  }
  mounted = true;
}

SmallDisk::~SmallDisk() {
  // Detaching works even while a file is still open. It runs before `dir` removes the folder.
  if (mounted) ::umount2(dir.Path().c_str(), MNT_DETACH);
}

void SmallDisk::Fill() const {
  const int fd = ::open(dir.File("filler").c_str(), O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot fill the small disk: " + std::string(std::strerror(errno)));
  const std::vector<char> block(4096, 'x');
  // Halves the block from 4096 down to 1 byte, moving on whenever a write fails or falls short, so
  // the last gaps are filled too.
  for (std::size_t size = block.size(); size > 0; size /= 2) {
    while (::write(fd, block.data(), size) == static_cast<ssize_t>(size)) {
    }
  }
  ::close(fd);
}

void SmallDisk::MakeReadOnly() {
  // A remount sets the flags anew, so the constructor's are repeated.
  if (::mount(nullptr, dir.Path().c_str(), nullptr, MS_REMOUNT | MS_RDONLY | MS_NOSUID | MS_NODEV, nullptr) != 0)
    throw std::runtime_error("cannot remount the small disk read-only: " + std::string(std::strerror(errno)));
}

}  // namespace VexloTest
