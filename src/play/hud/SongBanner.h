#pragma once

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/layout/CanvasGroup.h"
#include "platform/ui/widgets/Text.h"

namespace Pelk::Vexlo {

// The song's title and artist as the run begins (from the lobby's hand-over; the title falls back
// to the file's name): shown for hold_seconds of game time, then faded out and put away. Game
// time, so a run held before it begins (the first-run help) holds the banner too.
class SongBanner : public Engine::Component {
 public:
  static constexpr float hold_seconds = 3.0f;
  static constexpr float fade_seconds = 0.6f;

  // From the scene: the banner's group (faded as a whole) and its two lines.
  Engine::Handle<Engine::UI::CanvasGroup> group;
  Engine::Handle<Engine::UI::Text> titleTxt;
  Engine::Handle<Engine::UI::Text> artistTxt;

 protected:
  void Start() override;
  void Update() override;

 private:
  float shown = 0.0f;
};

}  // namespace Pelk::Vexlo
