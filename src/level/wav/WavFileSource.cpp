#include "level/wav/WavFileSource.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "level/wav/WavFileError.h"

namespace Pelk::Vexlo {
namespace {

// The mapped part of the file: large enough that sliding costs a few system calls per song, small
// enough that many songs analysed at once stay within a modest memory.
constexpr std::size_t window_bytes = 16 * 1024 * 1024;

}  // namespace

WavFileSource::WavFileSource(const std::string& path, Access access) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw WavFileError("cannot open wav file " + path + ": " + std::strerror(errno));
  struct stat status {};
  // Only a regular file of some length can be mapped; anything else (a folder, a pipe) is read and
  // fails or ends as a read does.
  mapped = access == Access::mapped && ::fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size > 0;
  if (mapped) {
    size = static_cast<std::size_t>(status.st_size);
  } else {
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
  }
}

WavFileSource::~WavFileSource() {
  Unmap();
  ::close(fd);
}

std::span<const std::uint8_t> WavFileSource::Next(std::size_t count) {
  if (!mapped) return Read(count);
  count = std::min(count, size - position);
  if (count == 0) return {};
  if ((position < windowStart || position + count > windowStart + windowLength) && !MapWindow(count)) {
    return Read(count);
  }
  const std::span<const std::uint8_t> view(window + (position - windowStart), count);
  position += count;
  return view;
}

std::span<const std::uint8_t> WavFileSource::Read(std::size_t count) {
  if (buffer.size() < count) buffer.resize(count);
  std::size_t got = 0;
  while (!failed && got < count) {
    const ssize_t read = ::read(fd, buffer.data() + got, count - got);
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) failed = true;
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  return std::span(buffer).first(got);
}

bool WavFileSource::MapWindow(std::size_t count) {
  Unmap();
  const auto page = static_cast<std::size_t>(::sysconf(_SC_PAGESIZE));
  const std::size_t start = position / page * page;
  const std::size_t length = std::min(size - start, std::max(window_bytes, position - start + count));
  // Populated at once: one system call brings the pages in, instead of a fault per few pages.
  void* bytes = ::mmap(nullptr, length, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, static_cast<off_t>(start));
  if (bytes == MAP_FAILED) {
    mapped = false;
    failed = ::lseek(fd, static_cast<off_t>(position), SEEK_SET) < 0;
    return false;
  }
  window = static_cast<const std::uint8_t*>(bytes);
  windowStart = start;
  windowLength = length;
  return true;
}

void WavFileSource::Unmap() {
  if (window) ::munmap(const_cast<std::uint8_t*>(window), windowLength);
  window = nullptr;
  windowLength = 0;
}

}  // namespace Pelk::Vexlo
