/*
 * Translates SDL events into the engine's input events and pushes them to Input. SetScreen has to
 * be called before the events it should apply to, because mouse and finger positions are converted
 * with the sizes it stored. All positions leave here in pixels with y growing upward, whatever
 * units SDL used. State is kept only where SDL's events are not enough on their own: the
 * controllers that are open with their stick positions, and the fingers now touching, whose places
 * in the list serve as touch ids.
 */
#include "platform/sdl/InputFeed.h"

#include <SDL.h>

#include <algorithm>
#include <optional>
#include <stdexcept>

#include "platform/core/io/Log.h"

namespace Engine::Sdl {

namespace {

// Full deflection, 32767, becomes exactly 1; SDL's lowest value, -32768, lands a hair beyond -1.
constexpr float stick_range = 32767.0f;

// Letters and digits are mapped by offset, so KeyCode must keep A to Z and Alpha0 to Alpha9 in
// unbroken order: SDLK_c is 2 past SDLK_a and gives KeyCode::A + 2. Keys without a mapping give
// nothing, and Handle drops them.
std::optional<KeyCode> KeyFor(SDL_Keycode key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) {
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (key - SDLK_0));
  }
  switch (key) {
    case SDLK_LEFT: return KeyCode::LeftArrow;
    case SDLK_RIGHT: return KeyCode::RightArrow;
    case SDLK_UP: return KeyCode::UpArrow;
    case SDLK_DOWN: return KeyCode::DownArrow;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN: return KeyCode::Return;
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_ESCAPE: return KeyCode::Escape;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_LSHIFT: return KeyCode::LeftShift;
    case SDLK_RSHIFT: return KeyCode::RightShift;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    case SDLK_PAGEUP: return KeyCode::PageUp;
    case SDLK_PAGEDOWN: return KeyCode::PageDown;
    case SDLK_DELETE: return KeyCode::Delete;
    default: return std::nullopt;
  }
}

std::optional<GamepadButton> GamepadButtonFor(Uint8 button) {
  switch (button) {
    case SDL_CONTROLLER_BUTTON_A: return GamepadButton::A;
    case SDL_CONTROLLER_BUTTON_B: return GamepadButton::B;
    case SDL_CONTROLLER_BUTTON_X: return GamepadButton::X;
    case SDL_CONTROLLER_BUTTON_Y: return GamepadButton::Y;
    case SDL_CONTROLLER_BUTTON_BACK: return GamepadButton::Back;
    case SDL_CONTROLLER_BUTTON_GUIDE: return GamepadButton::Guide;
    case SDL_CONTROLLER_BUTTON_START: return GamepadButton::Start;
    case SDL_CONTROLLER_BUTTON_LEFTSTICK: return GamepadButton::LeftStick;
    case SDL_CONTROLLER_BUTTON_RIGHTSTICK: return GamepadButton::RightStick;
    case SDL_CONTROLLER_BUTTON_LEFTSHOULDER: return GamepadButton::LeftShoulder;
    case SDL_CONTROLLER_BUTTON_RIGHTSHOULDER: return GamepadButton::RightShoulder;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: return GamepadButton::DPadUp;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: return GamepadButton::DPadDown;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: return GamepadButton::DPadLeft;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: return GamepadButton::DPadRight;
    default: return std::nullopt;  // paddles, touch pads, share buttons
  }
}

// SDL numbers the middle button 2 and the right one 3, while the engine wants right as 1 and
// middle as 2, so subtracting one would swap them.
std::optional<std::size_t> PointerButtonFor(Uint8 button) {
  switch (button) {
    case SDL_BUTTON_LEFT: return 0;
    case SDL_BUTTON_RIGHT: return 1;
    case SDL_BUTTON_MIDDLE: return 2;
    default: return std::nullopt;
  }
}

}  // namespace

InputFeed::InputFeed(Input& input) : input(input) {
  // Fingers arrive as finger events; SDL's copies of them as mouse events would press twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    throw std::runtime_error(std::string("Cannot start SDL game controllers: ") + SDL_GetError());
  }
  // Controllers present now come as "added" events too; they are opened then.
}

// Controllers are closed before the subsystem that owns them shuts down. Only instance ids are
// stored, so each handle is looked up again.
InputFeed::~InputFeed() {
  for (const Controller& controller : controllers) {
    SDL_GameControllerClose(SDL_GameControllerFromInstanceID(controller.instance));
  }
  SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

// Every size is raised to at least 1, so a window reporting 0 causes no division by zero. On a
// display with 1280 points across 2560 pixels the x scale is 2.
void InputFeed::SetScreen(int pointWidth, int pointHeight, int pixelWidthNow, int pixelHeightNow) {
  pixelWidth = static_cast<float>(std::max(pixelWidthNow, 1));
  pixelHeight = static_cast<float>(std::max(pixelHeightNow, 1));
  pointsToPixelsX = pixelWidth / static_cast<float>(std::max(pointWidth, 1));
  pointsToPixelsY = pixelHeight / static_cast<float>(std::max(pointHeight, 1));
}

// Scales first, then flips y: with a scale of 2 and a height of 1440 pixels, point (100, 50)
// becomes (200, 1340).
Vector2 InputFeed::FromPoints(int x, int y) const {
  return {static_cast<float>(x) * pointsToPixelsX, pixelHeight - static_cast<float>(y) * pointsToPixelsY};
}

// Finger positions come as fractions of the window with y downward: (0.25, 0.25) in 2560x1440
// pixels becomes (640, 1080).
Vector2 InputFeed::FromFraction(float x, float y) const { return {x * pixelWidth, (1.0f - y) * pixelHeight}; }

void InputFeed::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      if (const auto key = KeyFor(event.key.keysym.sym)) {
        input.Push(InputEvent::Key{*key, event.type == SDL_KEYDOWN});
      }
      break;
    case SDL_TEXTINPUT: input.Push(InputEvent::Text{event.text.text}); break;
    case SDL_MOUSEMOTION:
      // Mouse events that SDL makes up from touches carry this id; they are skipped here as well,
      // since HandleFinger reports the touch.
      if (event.motion.which != SDL_TOUCH_MOUSEID) {
        input.Push(InputEvent::PointerMove{FromPoints(event.motion.x, event.motion.y)});
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      // The move goes first so that the press or release happens at the event's own position, even
      // if no motion event came before it. It is sent for unmapped buttons too.
      input.Push(InputEvent::PointerMove{FromPoints(event.button.x, event.button.y)});
      if (const auto button = PointerButtonFor(event.button.button)) {
        input.Push(InputEvent::PointerButton{*button, event.type == SDL_MOUSEBUTTONDOWN});
      }
      break;
    case SDL_MOUSEWHEEL:
      if (event.wheel.which == SDL_TOUCH_MOUSEID) break;
      // With flipped scrolling SDL reports the opposite sign; negating undoes that, so 1.5 flipped
      // becomes -1.5.
      input.Push(InputEvent::PointerWheel{event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.preciseY
                                                                                          : event.wheel.preciseY});
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: HandleFinger(event); break;
    // In an added event this field is a device index, but in the removed event below it is an
    // instance id, so the two calls take different kinds of number.
    case SDL_CONTROLLERDEVICEADDED: OpenController(event.cdevice.which); break;
    case SDL_CONTROLLERDEVICEREMOVED: CloseController(event.cdevice.which); break;
    case SDL_CONTROLLERAXISMOTION: HandleAxis(event.caxis); break;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
      if (const auto button = GamepadButtonFor(event.cbutton.button)) {
        input.Push(InputEvent::PadButton{event.cbutton.which, *button, event.type == SDL_CONTROLLERBUTTONDOWN});
      }
      break;
    case SDL_DROPFILE:
    case SDL_DROPTEXT: HandleDrop(event.drop); break;
    default: break;
  }
}

void InputFeed::HandleAxis(const SDL_ControllerAxisEvent& event) {
  const auto controller = std::find_if(controllers.begin(), controllers.end(),
                                       [&event](const Controller& c) { return c.instance == event.which; });
  // Axis events from a controller that was never opened, or is already closed, have no stored
  // sticks to update.
  if (controller == controllers.end()) return;
  const float value = static_cast<float>(event.value) / stick_range;
  // SDL numbers the left stick's axes before the right one's. Triggers also come out as 1 here,
  // but the switch returns before anything is written for them.
  const std::size_t stick = event.axis <= SDL_CONTROLLER_AXIS_LEFTY ? 0 : 1;
  // An event carries one axis, so the other is remembered from before and both are sent together.
  // With x at 0.5, a y reading of about half range downward sends (0.5, -0.5).
  Vector2& deflection = controller->sticks[stick];
  switch (event.axis) {
    case SDL_CONTROLLER_AXIS_LEFTX:
    case SDL_CONTROLLER_AXIS_RIGHTX: deflection.x = value; break;
    // SDL's y grows downward; the engine's stick y points up.
    case SDL_CONTROLLER_AXIS_LEFTY:
    case SDL_CONTROLLER_AXIS_RIGHTY: deflection.y = -value; break;
    default: return;  // triggers
  }
  input.Push(InputEvent::PadStick{event.which, stick, deflection});
}

void InputFeed::HandleDrop(const SDL_DropEvent& event) {
  // Dropped text is no file; both strings are ours to free.
  if (event.type == SDL_DROPFILE && event.file && *event.file) input.Push(InputEvent::FileDrop{event.file});
  // Freed only after the push, since the file event is built from this string; it is freed for
  // text and empty names too.
  SDL_free(event.file);
}

// A finger keeps its place in the list as its touch id until it lifts. If fingers hold 0 and 1 and
// the first lifts, the next new finger gets 0 while the other remains 1.
void InputFeed::HandleFinger(const SDL_Event& event) {
  const SDL_TouchFingerEvent& finger = event.tfinger;
  auto slot = std::find(fingers.begin(), fingers.end(), std::optional<std::int64_t>(finger.fingerId));
  if (slot == fingers.end()) {
    // A release for a finger that is not being tracked must not take a slot or end a touch that
    // never began.
    if (event.type == SDL_FINGERUP) return;
    // The lowest free number, so touch ids stay small however SDL numbers its fingers.
    slot = std::find(fingers.begin(), fingers.end(), std::nullopt);
    // Inserting may move the vector's storage, so the iterator is taken anew from the result.
    if (slot == fingers.end()) slot = fingers.insert(fingers.end(), std::nullopt);
    *slot = finger.fingerId;
  }
  const int id = static_cast<int>(slot - fingers.begin());
  if (event.type == SDL_FINGERUP) {
    input.Push(InputEvent::TouchEnd{id});
    // Emptied rather than erased, because erasing would shift the ids of the fingers after it.
    slot->reset();
  } else {
    // Finger down and finger motion are sent alike; a touch begins with the first move for an id
    // not in use.
    input.Push(InputEvent::TouchMove{id, FromFraction(finger.x, finger.y)});
  }
}

void InputFeed::OpenController(int deviceIndex) {
  SDL_GameController* controller = SDL_GameControllerOpen(deviceIndex);
  if (!controller) {
    Log::Warning(std::string("Cannot open a game controller: ") + SDL_GetError());
    return;
  }
  const std::int32_t instance = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(controller));
  // SDL counts how often a controller is opened, so a second announcement of the same one must not
  // add a second entry.
  if (std::any_of(controllers.begin(), controllers.end(),
                  [instance](const Controller& c) { return c.instance == instance; })) {
    SDL_GameControllerClose(controller);  // already open: drop the extra reference
    return;
  }
  // Both sticks start at rest until their first axis events.
  controllers.push_back({instance, {}});
  const char* name = SDL_GameControllerName(controller);
  Log::Info(std::string("Game controller connected: ") + (name ? name : "unnamed"));
}

void InputFeed::CloseController(std::int32_t instance) {
  const auto found = std::find_if(controllers.begin(), controllers.end(),
                                  [instance](const Controller& c) { return c.instance == instance; });
  // Without an entry nothing was opened here, so no removal is reported to the game either.
  if (found == controllers.end()) return;
  // SDL still finds the handle by its instance id after the device is gone, as long as it has not
  // been closed.
  SDL_GameControllerClose(SDL_GameControllerFromInstanceID(instance));
  controllers.erase(found);
  // A pulled controller must not leave the figure running or a button held.
  input.Push(InputEvent::PadRemoved{instance});
  Log::Info("Game controller disconnected");
}

}  // namespace Engine::Sdl
