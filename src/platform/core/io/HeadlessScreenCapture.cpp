/*
 * Records each capture request in order and logs that it was skipped.
 */
#include "platform/core/io/HeadlessScreenCapture.h"

#include "platform/core/io/Log.h"

namespace Engine {

void HeadlessScreenCapture::CaptureToPng(const std::filesystem::path& file) {
  requests.push_back(file);
  Log::Info("No screen to capture; skipped " + file.string());
}

}  // namespace Engine
