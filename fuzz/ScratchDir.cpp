#include "ScratchDir.h"

#include <unistd.h>
#include <cstdio>
#include <stdexcept>
#include <system_error>

namespace VexloFuzz {
namespace {

std::filesystem::path Base() {
  std::error_code error;
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return std::filesystem::temp_directory_path();
}

}  // namespace

ScratchDir::ScratchDir() : path(Base() / ("vexlo-fuzz-" + std::to_string(::getpid()))) {
  std::filesystem::remove_all(path);
  std::filesystem::create_directories(path);
}

ScratchDir::~ScratchDir() {
  std::error_code error;
  std::filesystem::remove_all(path, error);
}

std::string ScratchDir::Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
  const std::string file = File(name);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot create " + file);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  if (std::fclose(out) != 0 || !written) throw std::runtime_error("cannot write " + file);
  return file;
}

}  // namespace VexloFuzz
