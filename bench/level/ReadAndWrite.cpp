// The floor of `vexlo-level build` as a process: reads every byte of IN in the analysis's blocks,
// then writes a level's worth of bytes (4 + 4 per 1/8 s of a 44.1 kHz 16-bit stereo song) to OUT
// durably, as the tool does: a temporary file beside it, flushed to the disk, renamed into place.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s IN OUT\n", argv[0]);
    return 1;
  }
  const int in = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  if (in < 0) return 2;
  std::vector<unsigned char> block(22050);
  std::size_t total = 0;
  for (ssize_t got; (got = ::read(in, block.data(), block.size())) > 0;) total += static_cast<std::size_t>(got);
  ::close(in);
  const std::vector<unsigned char> level(4 + 4 * (total / 22050 + 1), 0);
  const std::string temporary = std::string(argv[2]) + ".tmp";
  const int out = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (out < 0) return 2;
  const bool written =
      ::write(out, level.data(), level.size()) == static_cast<ssize_t>(level.size()) && ::fsync(out) == 0;
  ::close(out);
  return written && std::rename(temporary.c_str(), argv[2]) == 0 ? 0 : 2;
}
