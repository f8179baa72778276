#pragma once

#include <string>

#include "platform/core/io/AppWindow.h"
#include "platform/sdl/gl/ShaderProgram.h"

struct SDL_Window;

namespace Engine::Sdl {

struct WindowSettings {
  int width = 1280;
  int height = 720;
  std::string title = "Vexlo";
  bool vsync = true;
};

// The game's window with its OpenGL context: 3.3 core where the driver has it, else OpenGL ES
// 3.0. Resizable and high-DPI aware, with the game's icon. The context is current on the creating
// thread for the window's whole life. One window per process.
class Window : public AppWindow {
 public:
  // Throws std::runtime_error when no window or context can be made.
  explicit Window(const WindowSettings& settings);
  ~Window() override;
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  GlslDialect Dialect() const { return dialect; }
  // False when the driver refused to wait for the display; the caller then caps the frame rate.
  bool HasVsync() const { return vsync; }

  // Size in window points (what mouse positions are given in) and in drawable pixels.
  void PointSize(int& width, int& height) const;
  void PixelSize(int& width, int& height) const;

  // Desktop fullscreen: the display's own mode.
  void SetFullscreen(bool on) override;
  void ToggleFullscreen() { SetFullscreen(!fullscreen); }
  bool IsFullscreen() const override { return fullscreen; }

  // Shows what was drawn into the window's framebuffer.
  void Present();

 private:
  SDL_Window* window = nullptr;
  void* context = nullptr;
  GlslDialect dialect = GlslDialect::Desktop330;
  bool vsync = false;
  bool fullscreen = false;
};

}  // namespace Engine::Sdl
