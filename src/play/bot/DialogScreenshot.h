#pragma once

#include <filesystem>

#include "platform/core/object/Component.h"

namespace Pelk::Vexlo {

// Saves the window with the result dialog on it to a PNG file, then quits the game unless told not
// to: for looking at the dialog from the command line. It sits on the dialog's object, which is
// inactive until the dialog shows, so it starts with the showing; the dialog shows at once, in
// full, and has been laid out and drawn by its first frame.
class DialogScreenshot : public Engine::Component {
 public:
  // From the scene.
  std::filesystem::path file;
  bool quit = true;

 protected:
  void Update() override;

 private:
  bool taken = false;
};

}  // namespace Pelk::Vexlo
