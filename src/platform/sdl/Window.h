#pragma once

#include <string>

#include "platform/core/io/AppWindow.h"
#include "platform/sdl/LaunchOptions.h"
#include "platform/sdl/gl/ShaderProgram.h"

struct SDL_Window;

namespace Engine::Sdl {

struct WindowSettings {
  // The windowed size in points; also what the window goes back to from filling the display.
  WindowSize size{1280, 720};
  std::string title = "Vexlo";
  bool vsync = true;
  // Opens filling the display.
  bool fullscreen = false;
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

  // Desktop fullscreen: the window fills the display at the display's own mode, and goes back to
  // its windowed size after. A change the window cannot make is logged and changes nothing.
  void SetFullscreen(bool on) override;
  void ToggleFullscreen() { SetFullscreen(!fullscreen); }
  bool IsFullscreen() const override { return fullscreen; }
  // The size the window has, or goes back to, when it does not fill the display.
  WindowSize WindowedSize() const { return windowed; }
  // The loop's word that the window's size changed (SDL_WINDOWEVENT_SIZE_CHANGED): a change while
  // windowed is the new windowed size.
  void OnSizeChanged();

  // Shows what was drawn into the window's framebuffer.
  void Present();

 private:
  SDL_Window* window = nullptr;
  void* context = nullptr;
  GlslDialect dialect = GlslDialect::Desktop330;
  bool vsync = false;
  bool fullscreen = false;
  WindowSize windowed;
  int windowedX = 0;
  int windowedY = 0;
};

}  // namespace Engine::Sdl
