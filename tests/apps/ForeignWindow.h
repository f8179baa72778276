#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace VexloTest {

// A top-level window of another process on the X server in DISPLAY, found by its title, used the
// way a person's desktop uses it: a file dragged from a file manager and dropped on it (the XDND
// protocol, offering text/uri-list), the pointer and keyboard moved and pressed through the XTEST
// extension (real device events, not sent ones), and what it shows read back.
//
// Points are in window pixels counted from the bottom left, as the game's layout counts them.
class ForeignWindow {
 public:
  using Rgb = std::array<std::uint8_t, 3>;

  // Waits up to `seconds` for a mapped window with that title; Found() tells.
  ForeignWindow(const std::string& title, double seconds);
  ~ForeignWindow();
  ForeignWindow(const ForeignWindow&) = delete;
  ForeignWindow& operator=(const ForeignWindow&) = delete;

  bool Found() const { return window != 0; }
  // Drags `file` over the window's middle and drops it there: enter, position, the window's
  // status, drop, the selection handed over on request, the window's finish. An empty text when
  // the window took the drop, else what went wrong.
  std::string DropFile(const std::filesystem::path& file);
  // Moves the pointer to `x`, `y` and clicks the left button there, a short while after each step
  // so that a game polling once a frame sees them one by one. False without XTEST.
  bool Click(int x, int y);
  // Moves the pointer to `x`, `y` without a button; presses or lets go of the left button where
  // it is. False without XTEST.
  bool MoveTo(int x, int y);
  bool SetButton(bool pressed);
  // Presses and releases the key of an X key name ("Escape"). False without XTEST or such a key.
  bool PressKey(const std::string& keyName);
  // One pixel of what the window shows; nothing when it cannot be read.
  std::optional<Rgb> PixelAt(int x, int y);
  // Saves what the window shows as a PNG; false when it cannot be read or written.
  bool SavePng(const std::filesystem::path& file);

 private:
  struct Connection;
  Connection* x = nullptr;
  unsigned long window = 0;
};

}  // namespace VexloTest
