#pragma once

#include <array>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/input/GamepadButton.h"
#include "platform/core/input/InputEvent.h"
#include "platform/core/input/KeyCode.h"
#include "platform/core/math/Vector2.h"

namespace Engine {

// The input of one frame: keys, the pointer, touches, typed text, a gamepad and files dropped on
// the window.
//
// Input arrives as InputEvents through Push, and no other way: the desktop feed turns the
// devices' events into InputEvents and pushes them, and a bot or a test pushes the same events
// itself, so code pressing a key is exactly a player pressing it:
//
//   input.Push(InputEvent::Key{KeyCode::Space, true});
//   input.Push(InputEvent::PadStick{bot_pad, 0, {1.0f, 0.0f}});
//   input.Push(InputEvent::FileDrop{"/home/player/Music/song.ogg"});
//
// Pushed events wait; the runtime applies them in the order pushed as the next frame begins
// (BeginFrame), so an event pushed in the middle of a frame (a bot's Update) is seen by every
// component in the next frame, never by only those that run after the bot. The runtime ends each
// frame (EndFrame), after which "down", "up", lifted touches, typed text and dropped files are
// clear again. A press and release within one frame reports both down and up, and the key is not
// held.
//
// Several pads may feed the one gamepad, each known by the number its source gives it: a button
// is held while any pad holds it, a stick reads the pad that deflects it furthest, and a removed
// pad lets go of whatever it held.
class Input {
 public:
  // One finger on a touch screen, known by the id the backend gives it. A touch that began and
  // ended within one frame reports both.
  struct Touch {
    int id = 0;
    Vector2 position;
    bool began = false;
    bool ended = false;
  };
  struct DroppedFile {
    std::filesystem::path path;
    std::uint64_t frame = 0;  // the frame that first sees it
  };

  static constexpr std::size_t pointer_buttons = 3;
  static constexpr std::size_t gamepad_buttons = static_cast<std::size_t>(GamepadButton::Count);
  static constexpr std::size_t gamepad_sticks = 2;  // 0 left, 1 right

  bool GetKey(KeyCode key) const { return Read(held, Index(key)); }
  bool GetKeyDown(KeyCode key) const { return Read(down, Index(key)); }
  bool GetKeyUp(KeyCode key) const { return Read(up, Index(key)); }

  Vector2 PointerPosition() const { return pointer; }
  // Out-of-range buttons and sticks read as released and centred.
  bool GetPointerButton(std::size_t button) const { return Read(pointerHeld, button); }
  bool GetPointerButtonDown(std::size_t button) const { return Read(pointerDown, button); }
  bool GetPointerButtonUp(std::size_t button) const { return Read(pointerUp, button); }
  // The wheel's notches rolled this frame (see InputEvent::PointerWheel).
  float PointerWheel() const { return wheel; }
  Vector2 GamepadStick(std::size_t stick) const;
  bool GetGamepadButton(GamepadButton button) const { return Read(padHeld, Index(button)); }
  bool GetGamepadButtonDown(GamepadButton button) const { return Read(padDown, Index(button)); }
  bool GetGamepadButtonUp(GamepadButton button) const { return Read(padUp, Index(button)); }
  // Fingers on the screen this frame, and those lifted this frame, in the order they touched.
  const std::vector<Touch>& Touches() const { return touches; }
  // The text typed this frame (UTF-8), as the platform composed it from the keys.
  const std::string& TypedText() const { return typed; }
  // The files dropped on the window since the last frame, in the order dropped.
  const std::vector<DroppedFile>& DroppedFiles() const { return dropped; }

  // Queues the event for the next frame.
  void Push(InputEvent event) { pending.push_back(std::move(event)); }
  // Applies the events pushed since, in order; the runtime calls it as each frame begins.
  void BeginFrame(std::uint64_t frame);
  // Forgets this frame's downs and ups, the wheel's roll, lifted touches, typed text and dropped files; what is held
  // stays held.
  void EndFrame();

 private:
  static constexpr std::size_t key_count = static_cast<std::size_t>(KeyCode::Count);

  // What one pad holds; a pad that holds nothing is forgotten.
  struct Pad {
    int id = 0;
    std::bitset<gamepad_buttons> held;
    std::array<Vector2, gamepad_sticks> sticks{};
  };

  static std::size_t Index(KeyCode key) { return static_cast<std::size_t>(key); }
  static std::size_t Index(GamepadButton button) { return static_cast<std::size_t>(button); }
  template <std::size_t n>
  static bool Read(const std::bitset<n>& bits, std::size_t index) {
    return index < n && bits.test(index);
  }

  void Apply(const InputEvent::Key& event);
  void Apply(const InputEvent::PointerMove& event) { pointer = event.position; }
  void Apply(const InputEvent::PointerButton& event);
  void Apply(const InputEvent::PointerWheel& event) { wheel += event.notches; }
  void Apply(const InputEvent::TouchMove& event);
  void Apply(const InputEvent::TouchEnd& event);
  void Apply(const InputEvent::Text& event) { typed += event.text; }
  void Apply(const InputEvent::PadButton& event);
  void Apply(const InputEvent::PadStick& event);
  void Apply(const InputEvent::PadRemoved& event);
  void Apply(const InputEvent::FileDrop& event) { dropped.push_back({event.path, frame}); }
  Pad& PadFor(int id);
  // Recombines the pads' buttons into the gamepad's, noting what went down and up.
  void CombinePads();

  std::vector<InputEvent> pending;
  std::uint64_t frame = 0;
  std::bitset<key_count> held;
  std::bitset<key_count> down;
  std::bitset<key_count> up;
  Vector2 pointer;
  std::bitset<pointer_buttons> pointerHeld;
  std::bitset<pointer_buttons> pointerDown;
  std::bitset<pointer_buttons> pointerUp;
  float wheel = 0.0f;
  std::vector<Pad> pads;
  std::bitset<gamepad_buttons> padHeld;
  std::bitset<gamepad_buttons> padDown;
  std::bitset<gamepad_buttons> padUp;
  std::vector<Touch> touches;
  std::string typed;
  std::vector<DroppedFile> dropped;
};

}  // namespace Engine
