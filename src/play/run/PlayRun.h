#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "framework/events/Subscription.h"
#include "level/LevelData.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "play/SplitEvt.h"
#include "play/balls/BallLevel.h"
#include "play/figure/Player.h"
#include "play/run/RunEvt.h"
#include "play/run/RunRules.h"
#include "play/run/RunSummary.h"

namespace Pelk::Vexlo {

class VexloScene;

// The run as the player lives it: its rules, and what happens in it until the result shows. It
// counts cuts (SplitEvt), hits and misses (RunEvt) and the combo of cuts since the last hit or
// miss; under rules that give health back, every so many cuts return one point to the figure, up
// to what it started with (never once health has run out). Finish closes the run: nothing counts
// after it, the best score for the song and difficulty is kept, and the result is handed on.
class PlayRun : public Engine::Component {
 public:
  // Set in the scene for every play (tests, benchmarks); else the player's settings give them.
  std::optional<RunRules> givenRules;
  // The rules in force, from the time the run wakes.
  RunRules rules;
  // From the scene.
  Engine::Handle<Player> player;
  Engine::Handle<VexloScene> controller;
  Engine::Handle<BallLevel> spawner;
  // Told the summary once, when the run is finished; may be empty.
  std::function<void(const RunSummary&)> onFinished;

  std::int32_t Cuts() const { return cuts; }
  std::int32_t Misses() const { return misses; }
  std::int32_t Hits() const { return hits; }
  // Cuts since the last hit or miss.
  std::int32_t Combo() const { return combo; }
  bool IsFinished() const { return summary.has_value(); }
  // Once finished.
  const std::optional<RunSummary>& Summary() const { return summary; }

  // The level this run plays (see RunRules::Shape).
  std::shared_ptr<const LevelData> Shape(std::shared_ptr<const LevelData> level) const { return rules.Shape(level); }
  // Ends the run with the score shown; `healthRanOut` when it ended for lack of health. A second
  // call changes nothing.
  const RunSummary& Finish(std::int32_t score, bool healthRanOut);

 protected:
  // Takes the rules and sets the scene by them before anything starts: the health the controller
  // starts with and the spawner's template picks.
  void Awake() override;
  void Start() override;
  // Notes the moment health first runs out.
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  void OnSplit(const SplitEvt* evt);
  void OnRunEvt(const RunEvt* evt);
  // Seconds into the song by the spawner's clock.
  double SongSecond() const;

  std::int32_t cuts = 0;
  std::int32_t misses = 0;
  std::int32_t hits = 0;
  std::int32_t combo = 0;
  std::int32_t bestCombo = 0;
  std::optional<double> healthOutSecond;
  std::optional<RunSummary> summary;
  PelkGame::Framework::Subscription<SplitEvt> splits;
  PelkGame::Framework::Subscription<RunEvt> runEvents;
};

}  // namespace Pelk::Vexlo
