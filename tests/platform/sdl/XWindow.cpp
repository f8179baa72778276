/*
 * Reaches past SDL to the X window under the current OpenGL window, which must exist before
 * construction.
 */
#include "XWindow.h"

#include <SDL.h>
#include <SDL_syswm.h>

namespace VexloTest {

XWindow::XWindow() {
  SDL_SysWMinfo info;
  // SDL refuses the query unless the caller's version is filled in first.
  SDL_VERSION(&info.version);
  if (SDL_GetWindowWMInfo(SDL_GL_GetCurrentWindow(), &info) && info.subsystem == SDL_SYSWM_X11) {
    display = info.info.x11.display;
    window = info.info.x11.window;
  }
}

void XWindow::Resize(int width, int height) {
  auto* x = static_cast<Display*>(display);
  XResizeWindow(x, window, static_cast<unsigned>(width), static_cast<unsigned>(height));
  // Xlib queues requests; without a flush the resize could wait unsent.
  XFlush(x);
}

XWindow::Extent XWindow::Size() const {
  XWindowAttributes attributes;
  XGetWindowAttributes(static_cast<Display*>(display), window, &attributes);
  return {attributes.width, attributes.height};
}

}  // namespace VexloTest
