/*
 * Attaches a virtual joystick to SDL as a game controller with the full set of axes and buttons,
 * opens it, and detaches it in Unplug. If attaching fails the handle stays null and Unplug returns
 * at once.
 */
#include "VirtualPad.h"

namespace VexloTest {

VirtualPad::VirtualPad() {
  SDL_VirtualJoystickDesc desc{};
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Vexlo test pad";
  const int device = SDL_JoystickAttachVirtualEx(&desc);
  if (device >= 0) joystick = SDL_JoystickOpen(device);
}

void VirtualPad::Unplug() {
  if (!joystick) return;
  // The id is read before the close, since the handle is not valid afterwards.
  const SDL_JoystickID instance = SDL_JoystickInstanceID(joystick);
  SDL_JoystickClose(joystick);
  joystick = nullptr;
  // Device numbers shift as pads come and go; the instance id stays.
  for (int device = 0; device < SDL_NumJoysticks(); ++device) {
    if (SDL_JoystickGetDeviceInstanceID(device) == instance) SDL_JoystickDetachVirtual(device);
  }
}

}  // namespace VexloTest
