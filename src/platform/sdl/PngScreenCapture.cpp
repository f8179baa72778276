/*
 * Saves the renderer's frame as PNG files: a request made while inFrame is set waits in pending
 * until WritePending runs, and any other is written at once.
 */
#include "platform/sdl/PngScreenCapture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <string>

#include "platform/core/io/Log.h"
#include "platform/sdl/gl/Renderer.h"

namespace Engine::Sdl {

void PngScreenCapture::CaptureToPng(const std::filesystem::path& file) {
  pending.push_back(file);
  if (!inFrame) WritePending();
}

void PngScreenCapture::WritePending() {
  // Cleared before the early return, so that captures asked for after a frame without requests
  // don't wait in the queue.
  inFrame = false;
  if (pending.empty()) return;
  // Read once for the whole queue: two files requested in one frame get the same picture.
  const FrameImage image = renderer.ReadFrame();
  for (const std::filesystem::path& file : pending) {
    if (WritePng(image, file)) {
      Log::Info("Screenshot saved to " + file.string());
    } else {
      // Later successes leave this set, and the remaining files are still tried.
      failed = true;
    }
  }
  pending.clear();
}

bool PngScreenCapture::WritePng(const FrameImage& image, const std::filesystem::path& file) {
  if (image.width <= 0 || image.height <= 0) {
    Log::Error("Cannot save the screenshot " + file.string() + ": nothing has been drawn yet");
    return false;
  }
  // SDL only reads the pixels; the surface borrows them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image.rgba.data()), image.width,
                                                            image.height, 32, image.width * 4, SDL_PIXELFORMAT_RGBA32);
  // A null surface skips the save and counts as failure; SDL_FreeSurface accepts null.
  const bool saved = surface && IMG_SavePNG(surface, file.c_str()) == 0;
  if (!saved) Log::Error("Cannot save the screenshot " + file.string() + ": " + SDL_GetError());
  SDL_FreeSurface(surface);
  return saved;
}

}  // namespace Engine::Sdl
