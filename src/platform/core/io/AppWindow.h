#pragma once

namespace Engine {

// The window the game shows in, as far as the game may change it. The desktop's window is one;
// headless, HeadlessAppWindow stands in.
class AppWindow {
 public:
  virtual ~AppWindow() = default;
  // Fills the display (at the display's own mode) or goes back to the window. A change the
  // window cannot make is logged, and IsFullscreen keeps telling what it is.
  virtual void SetFullscreen(bool on) = 0;
  virtual bool IsFullscreen() const = 0;
};

// No window: it only remembers what it was asked, for tests to read.
class HeadlessAppWindow : public AppWindow {
 public:
  void SetFullscreen(bool on) override {
    fullscreen = on;
    ++changes;
  }
  bool IsFullscreen() const override { return fullscreen; }
  // How often SetFullscreen was called.
  int Changes() const { return changes; }

 private:
  bool fullscreen = false;
  int changes = 0;
};

}  // namespace Engine
