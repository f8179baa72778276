/*
 * Puts bytes into named files of a scratch folder whose place is chosen once, at construction:
 * shared memory if it is there, else the test helper's default base. A write replaces the file and
 * either returns its path or throws.
 */
#include "ScratchDir.h"

#include <cstdio>
#include <filesystem>
#include <stdexcept>
#include <system_error>

namespace VexloFuzz {
namespace {

std::filesystem::path Base() {
  std::error_code error;
  // The overload with an error code does not throw; a failed lookup counts as no directory and
  // leads to the default base.
  if (std::filesystem::is_directory("/dev/shm", error)) return "/dev/shm";
  return VexloTest::ScratchFolder::DefaultBase();
}

}  // namespace

ScratchDir::ScratchDir() : ScratchFolder("vexlo-fuzz", Base()) {}

std::string ScratchDir::Write(const std::string& name, std::span<const std::uint8_t> bytes) const {
  const std::string file = File(name);
  std::FILE* out = std::fopen(file.c_str(), "wb");
  if (out == nullptr) throw std::runtime_error("cannot create " + file);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), out) == bytes.size();
  // fclose stands first so that the file is closed even after a short write. Its own result
  // matters too, because buffered bytes may fail only when they are flushed.
  if (std::fclose(out) != 0 || !written) throw std::runtime_error("cannot write " + file);
  return file;
}

}  // namespace VexloFuzz
