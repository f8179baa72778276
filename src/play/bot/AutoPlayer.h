#pragma once

#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/core/math/Vector2.h"
#include "platform/core/math/Vector3.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "play/SplitEvt.h"
#include "play/VexloScene.h"
#include "play/balls/CellBall.h"
#include "play/bot/SyncMeter.h"

namespace Pelk::Vexlo {

// A bot that plays the level through a game pad of its own, as a player of the stick scheme would:
// each frame it sets both sticks and nothing else. It looks at the balls on their way: a marked
// ball coming into reach is aimed at with the right stick (toward its lane, held until the ball is
// cut or has passed the figure), and an obstacle coming close sends the figure with the left stick
// to a place clear of every obstacle near it, the far side of its lane first; otherwise the figure
// stays centred. Each ball is handled with the chance `skill`, drawn once per ball from the bot's
// own seeded generator: at 1 it cuts and dodges everything, at 0 nothing.
//
// One second after the result dialog shows it prints one line on standard output and quits the
// app. The line (Report) holds what stood as the dialog came: the counted balls made, the marked
// balls cut (counted from the split events, as the score is, so that the two always agree) and
// those the bot saw pass uncut, the hits (the run's obstacle touches; health lost without a run),
// the score the dialog reads, the health, the sync meter's figures, and last how the run ended and
// at which difficulty.
class AutoPlayer : public Engine::Component {
 public:
  // The number of the bot's pad, far above any device pad's (those count from 0), so the bot's
  // sticks never mix with a real pad's.
  static constexpr int bot_pad = 4096;
  // Unscaled seconds from the dialog to the report.
  static constexpr float report_delay = 1.0f;

  AutoPlayer(float skill, std::uint32_t seed) : skill(skill), random(seed) {}

  // From the scene.
  Engine::Handle<VexloScene> controller;
  Engine::Handle<SyncMeter> syncMeter;
  // Centre distance at which a ball touches the figure.
  float reach = 0.0f;
  // Units per second of the balls.
  float ballSpeed = 0.0f;

  // The one line, for example:
  //   autoplay: balls 143 splits 116 missed 0 hits 0 score 1160 health 5 sync median +1.1 ms p99 4.4 ms (n 142)
  //     result cleared difficulty normal
  // (one line; "result" is cleared, failed or nofail).
  std::string Report() const;
  // Whether the line has been printed (the game quits with it).
  bool HasReported() const { return reported; }

 protected:
  void Awake() override;
  // After the frame's balls moved: what the bot sets now the game reads in the next frame, before
  // the balls move again, so the ray is tested where the bot saw them.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  struct Seen {
    Engine::Handle<CellBall> ball;
    bool handled = false;
  };
  struct Result {
    int balls = 0;
    int splits = 0;
    int missed = 0;
    int hits = 0;
    int score = 0;
    int health = 0;
    SyncMeter::Figures sync;
    // As the run's summary gives them; empty without a run.
    std::string end;
    std::string difficulty;
  };

  // Looks at every ball: decides the new ones, counts the missed ones and sets both sticks.
  void Play();
  void OnSplitEvt(const SplitEvt* evt);
  bool Handles(CellBall& ball);
  // The left stick for the threats (ball positions), the far side of the nearest one first.
  Engine::Vector2 Dodge(const std::vector<Engine::Vector3>& threats) const;
  void SetSticks(Engine::Vector2 move, Engine::Vector2 aim);

  float skill;
  std::mt19937 random;
  std::vector<Seen> seen;
  // This frame's threats, kept so a frame takes no new storage.
  std::vector<Engine::Vector3> threats;
  // Marked balls cut (every split event), and seen passing the figure's die plane uncut.
  int splits = 0;
  int missed = 0;
  std::optional<Result> result;
  float sinceDialog = 0.0f;
  bool reported = false;
};

}  // namespace Pelk::Vexlo
