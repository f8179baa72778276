#pragma once

#include <string_view>

#include "platform/core/object/Component.h"

namespace Engine {
class Runtime;
}

namespace Engine::Plugin {

// The desktop's "com.tarvo.mobileapp.plimsa.PrivacyActivity": a page over the scene, on a canvas of
// its own, with the game's privacy text and a back control. Back, Escape or the pad's B closes it.
// It belongs to the active scene, so a scene load closes it too.
class PrivacyPage : public Component {
 public:
  static constexpr std::string_view class_name = "com.tarvo.mobileapp.plimsa.PrivacyActivity";
  // Above the song browser, should both be open.
  static constexpr int canvas_order = 1100;
  static constexpr std::string_view title = "Privacy";
  static constexpr std::string_view text =
      "Vexlo keeps everything it stores on this computer: your settings, and the levels it builds from the "
      "songs you pick, so each song is analysed only once. Your songs stay where they are; the game reads "
      "them and never changes them.\n\n"
      "Vexlo sends nothing anywhere. It has no account, no advertising and no analytics, and it makes no "
      "network connection.";

  // Opens the page in the active scene (the runtime needs a UISystem).
  static PrivacyPage& Show(Runtime& runtime);

  void Close();

 protected:
  void Awake() override;
  void Update() override;
};

}  // namespace Engine::Plugin
