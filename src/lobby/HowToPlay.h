#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "lobby/LastInput.h"
#include "lobby/PlayerSettings.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/Text.h"

namespace Engine {
class Scene;
}

namespace Pelk::Vexlo {

// The page that teaches the game in one look: the goal ("Cut the marked balls, dodge the others"),
// how to move and how to cut with the input the player used last (keys, a pad or touch, drawn as
// such, for the control scheme in use) and how to pause. Any key, pad button, click or tap closes
// it. It lies on a canvas of its own above the scene's, so the lobby takes it for a page, and it
// closes at the end of the frame, so the press that closes it works nothing else.
class HowToPlay : public Engine::Component {
 public:
  static constexpr const char* object_name = "HowToPlay";
  static constexpr const char* goal_text = "Cut the marked balls, dodge the others";

  // One column's picture: four caps in a cross (left, up, right, down) or one stick.
  struct Column {
    Engine::Handle<Engine::GameObject> cross;
    std::array<Engine::Handle<Engine::UI::Text>, 4> caps;
    Engine::Handle<Engine::GameObject> stick;
    Engine::Handle<Engine::UI::Text> stickLabel;
    Engine::Handle<Engine::UI::Text> caption;
  };

  // Builds the page on a canvas of its own, sorted at `sortingOrder`, closed. `closingWords` end
  // the footer line ("to play", "to close").
  static HowToPlay& Build(Engine::Scene& scene, int sortingOrder, std::string closingWords);

  Column move;
  Column cut;
  Engine::Handle<Engine::UI::Text> pauseTxt;
  Engine::Handle<Engine::UI::Text> footerTxt;
  std::string closingWords;
  // Told once the page has closed; may be empty.
  std::function<void()> onClosed;

  // Shows the page drawn for that input and scheme.
  void Open(LastInput::Kind kind, PlayerSettings::Controls scheme);
  bool IsOpen() const;
  LastInput::Kind ShownKind() const { return shown; }

  // The lines the page shows, for the input and the scheme.
  static std::string MoveCaption(LastInput::Kind kind, PlayerSettings::Controls scheme);
  static std::string CutCaption(LastInput::Kind kind, PlayerSettings::Controls scheme);
  static std::string PauseLine(LastInput::Kind kind);
  static std::string FooterLine(LastInput::Kind kind, const std::string& closingWords);

 protected:
  // A press after the one that opened the page closes it.
  void Update() override;
  void LateUpdate() override;

 private:
  static void Draw(Column& column, bool asStick, const std::array<const char*, 4>& caps, const char* stickLabel,
                   std::string caption);

  LastInput::Kind shown = LastInput::Kind::Keys;
  std::uint64_t openedFrame = 0;
  bool closeRequested = false;
};

}  // namespace Pelk::Vexlo
