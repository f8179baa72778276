#pragma once

#include <filesystem>
#include <vector>

#include "platform/core/io/ScreenCapture.h"

namespace Engine {

// With no screen there is nothing to capture: it writes no file, logs the request and keeps it
// for tests to read.
class HeadlessScreenCapture : public ScreenCapture {
 public:
  void CaptureToPng(const std::filesystem::path& file) override;
  const std::vector<std::filesystem::path>& Requests() const { return requests; }

 private:
  std::vector<std::filesystem::path> requests;
};

}  // namespace Engine
