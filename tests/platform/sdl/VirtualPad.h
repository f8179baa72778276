#pragma once

#include <SDL.h>

namespace VexloTest {

// A game pad plugged in through SDL's virtual joysticks, unplugged when it goes.
class VirtualPad {
 public:
  VirtualPad();
  ~VirtualPad() { Unplug(); }
  VirtualPad(const VirtualPad&) = delete;
  VirtualPad& operator=(const VirtualPad&) = delete;

  bool Plugged() const { return joystick != nullptr; }
  int Instance() const { return SDL_JoystickInstanceID(joystick); }
  void Press(SDL_GameControllerButton button, bool down) { SDL_JoystickSetVirtualButton(joystick, button, down); }
  void Tilt(SDL_GameControllerAxis axis, Sint16 value) { SDL_JoystickSetVirtualAxis(joystick, axis, value); }
  void Unplug();

 private:
  SDL_Joystick* joystick = nullptr;
};

}  // namespace VexloTest
