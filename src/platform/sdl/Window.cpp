#include "platform/sdl/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include <cmath>
#include <stdexcept>

#include "platform/core/io/Log.h"

namespace Engine::Sdl {

namespace {

constexpr int icon_size = 32;

// A ball on the game's gradient: drawn here so the window needs no image file.
SDL_Surface* MakeIcon() {
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormat(0, icon_size, icon_size, 32, SDL_PIXELFORMAT_RGBA32);
  if (!icon) return nullptr;
  // For 32 pixels the centre is 15.5, midway between the two middle pixels.
  const float centre = (icon_size - 1) * 0.5f;
  for (int y = 0; y < icon_size; ++y) {
    auto* row = static_cast<Uint8*>(icon->pixels) + y * icon->pitch;
    for (int x = 0; x < icon_size; ++x) {
      // Distance 1 is 16 pixels, so the ball's radius of 0.55 is 8.8 pixels. A corner pixel is at
      // about 1.37 and comes out transparent, which makes the icon round.
      const float distance = std::hypot(x - centre, y - centre) / (icon_size * 0.5f);
      const float t = static_cast<float>(y) / (icon_size - 1);
      Uint8* pixel = row + x * 4;
      if (distance < 0.55f) {
        pixel[0] = 255, pixel[1] = 200, pixel[2] = 70;
      } else {
        // Runs from (115, 82, 178) in the top row, where t is 0, to (15, 18, 56) in the bottom
        // row.
        pixel[0] = static_cast<Uint8>(115 - 100 * t), pixel[1] = static_cast<Uint8>(82 - 64 * t),
        pixel[2] = static_cast<Uint8>(178 - 122 * t);
      }
      pixel[3] = distance < 1.0f ? 255 : 0;
    }
  }
  return icon;
}

// The attributes affect only windows and contexts created afterwards, so this must run before
// SDL_CreateWindow.
void RequestContext(int profile, int major, int minor) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, profile);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, major);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, minor);
}

}  // namespace

Window::Window(const WindowSettings& settings) {
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    throw std::runtime_error(std::string("Cannot start SDL video: ") + SDL_GetError());
  }
  // With no display SDL falls back to a driver that shows nothing: the game would run unseen.
  // Such a driver is used only when asked for by name.
  const std::string_view driver = SDL_GetCurrentVideoDriver();
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") &&
      (!asked || std::string_view(asked).find(driver) == std::string_view::npos)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error(
        "Cannot start SDL video: no display could be opened (DISPLAY and WAYLAND_DISPLAY unset or unreachable)");
  }
  // The renderer draws into its own multisampled target; the window needs neither samples nor depth.
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 0);
  SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, 0);
  RequestContext(SDL_GL_CONTEXT_PROFILE_CORE, 3, 3);

  windowed = settings.size;
  windowedX = windowedY = SDL_WINDOWPOS_CENTERED;
  const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN;
  window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed.width,
                            windowed.height, flags);
  if (window) context = SDL_GL_CreateContext(window);
  if (window && !context) {
    // Where desktop OpenGL 3.3 is missing, the same shaders run on ES 3.0.
    SDL_DestroyWindow(window);
    RequestContext(SDL_GL_CONTEXT_PROFILE_ES, 3, 0);
    window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, windowed.width,
                              windowed.height, flags);
    if (window) context = SDL_GL_CreateContext(window);
  }
  if (!window || !context) {
    const std::string error = SDL_GetError();
    if (window) SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw std::runtime_error("Cannot open an OpenGL window: " + error);
  }
  // Made windowed first, so that it goes to fullscreen the one way that works without a window
  // manager too.
  if (settings.fullscreen) SetFullscreen(true);
  dialect = ShaderProgram::CurrentDialect();
  vsync = settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
  if (!settings.vsync) SDL_GL_SetSwapInterval(0);
  if (SDL_Surface* icon = MakeIcon()) {
    SDL_SetWindowIcon(window, icon);
    SDL_FreeSurface(icon);
  }
  Log::Info(std::string("OpenGL ") + reinterpret_cast<const char*>(glGetString(GL_VERSION)) +
            (vsync ? ", vsync on" : ", vsync off"));
}

Window::~Window() {
  // Teardown reverses creation: context, window, then the video subsystem.
  SDL_GL_DeleteContext(context);
  SDL_DestroyWindow(window);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::PointSize(int& width, int& height) const { SDL_GetWindowSize(window, &width, &height); }

void Window::PixelSize(int& width, int& height) const { SDL_GL_GetDrawableSize(window, &width, &height); }

void Window::SetFullscreen(bool wanted) {
  if (wanted == fullscreen) return;
  if (wanted) {
    SDL_GetWindowPosition(window, &windowedX, &windowedY);
    // Where no window manager takes the request (a bare X server), the window would keep its size
    // while SDL counts it the display's, and the frame would be drawn cropped: it is given the
    // display's bounds first, so the two agree either way.
    SDL_Rect display;
    if (SDL_GetDisplayBounds(SDL_GetWindowDisplayIndex(window), &display) == 0) {
      SDL_SetWindowPosition(window, display.x, display.y);
      SDL_SetWindowSize(window, display.w, display.h);
    }
  }
  const bool changed = SDL_SetWindowFullscreen(window, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0;
  if (!changed) Log::Warning(std::string("Cannot change fullscreen: ") + SDL_GetError());
  if (changed) fullscreen = wanted;
  // Back in a window, also from a refused change: the windowed size and place, told to the window
  // itself for the same reason.
  if (!fullscreen) {
    SDL_SetWindowSize(window, windowed.width, windowed.height);
    SDL_SetWindowPosition(window, windowedX, windowedY);
  }
}

void Window::OnSizeChanged() {
  if (fullscreen || (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0) return;
  SDL_GetWindowSize(window, &windowed.width, &windowed.height);
}

void Window::Present() { SDL_GL_SwapWindow(window); }

}  // namespace Engine::Sdl
