#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "platform/core/input/KeyCode.h"
#include "platform/core/object/Component.h"

namespace Pelk::Ombrin {

class GameManager;
class RoundPanel;

// A bot that plays the stair road through the platform's input, as a player at the keyboard
// would: an attach at the start, one mistimed attach (while the tread is out of reach), then each
// stop timed on the nearest gem. After `joins` joins, or when the round ends, it logs one line
// (Summary), lets the last burst play out, saves the screen when given a file, and quits the app.
// It reads the scene's objects by name, so it is made after the scene is loaded.
class AutoPlayer : public Engine::Component {
 public:
  static constexpr float linger_seconds = 0.5f;

  // Without a count it plays to the round's end.
  AutoPlayer(std::optional<int> joins, std::optional<std::filesystem::path> screenshot)
      : joins(joins), screenshot(std::move(screenshot)) {}

  // "Autoplay: road cells 4, gems left 5, cellBalance 9, misses 1, round playing"
  std::string Summary() const;
  int Misses() const { return misses; }

 protected:
  void Start() override;
  // After the frame's sweeps have moved: a press made now reaches its button next frame, before
  // the sweeps move again, so the tread stops exactly where the bot saw it.
  void LateUpdate() override;

 private:
  enum class Phase { AttachAtStart, Mistime, Aim, Linger, Done };

  // Held until the next frame, then released.
  void Press(Engine::KeyCode key);
  void SendKey(Engine::KeyCode key, bool pressed);
  void Attach(const GameManager& manager);
  void NextDirection(const GameManager& manager);

  std::optional<int> joins;
  std::optional<std::filesystem::path> screenshot;
  float lingered = 0.0f;
  GameManager* manager = nullptr;
  RoundPanel* round = nullptr;
  Phase phase = Phase::AttachAtStart;
  Engine::KeyCode held = Engine::KeyCode::None;
  int misses = 0;
  // The road's length when the bot last looked, to see a join.
  std::size_t roadCells = 0;
  // Frames spent waiting on one sweep: past four legs it attaches anyway rather than wait forever.
  int waited = 0;
};

}  // namespace Pelk::Ombrin
