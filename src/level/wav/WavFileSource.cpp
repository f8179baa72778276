/*
 * Reads a file through a descriptor held for the object's lifetime. Next is a ReadAt at a running
 * position into the object's own buffer, so both share one read loop and one failure flag.
 */
#include "level/wav/WavFileSource.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "level/wav/WavFileError.h"

namespace Pelk::Vexlo {

WavFileSource::WavFileSource(const std::string& path) {
  fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw WavFileError("cannot open wav file " + path + ": " + std::strerror(errno));
  ::posix_fadvise(fd, 0, 0, POSIX_FADV_SEQUENTIAL);
}

WavFileSource::~WavFileSource() { ::close(fd); }

std::span<const std::uint8_t> WavFileSource::Next(std::size_t count) {
  // The buffer only grows; growing may move it, which ends the views given out earlier.
  if (buffer.size() < count) buffer.resize(count);
  const std::size_t got = ReadAt(position, std::span(buffer).first(count));
  position += got;
  return std::span(buffer).first(got);
}

std::size_t WavFileSource::ReadAt(std::uint64_t offset, std::span<std::uint8_t> into) {
  std::size_t got = 0;
  while (!failed && got < into.size()) {
    // pread takes its own offset and leaves the descriptor's position alone, so parallel calls
    // don't disturb each other. It may return fewer bytes than asked, hence the loop; 0 means the
    // end.
    const ssize_t read = ::pread(fd, into.data() + got, into.size() - got, static_cast<off_t>(offset + got));
    if (read < 0 && errno == EINTR) continue;
    if (read < 0) failed = true;
    if (read <= 0) break;
    got += static_cast<std::size_t>(read);
  }
  return got;
}

}  // namespace Pelk::Vexlo
