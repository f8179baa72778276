#pragma once

namespace VexloTest {

// The X window behind this process's current OpenGL window (an SDL one), sized as a person or a
// window manager sizes it, and its size as the X server has it, which SDL may count otherwise.
class XWindow {
 public:
  struct Extent {
    int width = 0;
    int height = 0;
  };

  XWindow();
  // False when the window is no X11 one.
  bool Found() const { return display != nullptr; }
  void Resize(int width, int height);
  Extent Size() const;

 private:
  void* display = nullptr;
  unsigned long window = 0;
};

}  // namespace VexloTest
