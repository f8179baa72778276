/*
 * Keeps the tally of a run from waking to its result. Awake fixes the rules and pushes them into
 * the scene, Start subscribes, and from then on the event handlers change the counters while
 * LateUpdate watches health. Finish turns the counters into a summary, and the stored summary is
 * the switch the handlers test: once it is set, late events and a second Finish leave the result
 * as it is.
 */
#include "play/run/PlayRun.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>

#include "framework/events/Listener.h"
#include "lobby/BestScores.h"
#include "lobby/PlayHandOver.h"
#include "platform/core/io/Log.h"
#include "platform/core/runtime/Runtime.h"
#include "play/VexloScene.h"

namespace Pelk::Vexlo {

using PelkGame::Framework::Listener;

namespace {

// Local calendar time with no zone conversion: 14:30:07.250 becomes the day's midnight plus 14 h,
// 30 min, 7 s and 250 ms.
BestScores::DateTime ToDateTime(const Engine::LocalDateTime& local) {
  using namespace std::chrono;
  const local_days date{year{local.year} / month{static_cast<unsigned>(local.month)} /
                        day{static_cast<unsigned>(local.day)}};
  return BestScores::DateTime(date) + hours{local.hour} + minutes{local.minute} + seconds{local.second} +
         milliseconds{local.millisecond};
}

}  // namespace

void PlayRun::Awake() {
  rules = givenRules ? *givenRules : RunRules::FromSettings(PlayerSettings());
  if (VexloScene* scene = controller.Get()) scene->initialHealth = rules.initialHealth;
  if (BallLevel* balls = spawner.Get()) {
    // Whether the spawner woke first or not, it reads these picks.
    balls->level.assign(rules.pickSequence.begin(), rules.pickSequence.end());
    balls->loopArray.SetArray(balls->level);
  }
}

void PlayRun::Start() {
  splits.Subscribe(Listener<SplitEvt>::Bind<&PlayRun::OnSplit>(*this));
  runEvents.Subscribe(Listener<RunEvt>::Bind<&PlayRun::OnRunEvt>(*this));
}

void PlayRun::LateUpdate() {
  // Only the first moment is kept; later frames at zero health, as in a no-fail run, do not move
  // it.
  if (!healthOutSecond && !summary && player && player->health <= 0) healthOutSecond = SongSecond();
}

double PlayRun::SongSecond() const {
  const BallLevel* balls = spawner.Get();
  // Negative until the delay has passed: 1.5 s elapsed with a delay of 2 gives -0.5.
  return balls ? balls->Elapsed() - static_cast<double>(balls->palyDelay) : 0.0;
}

void PlayRun::OnDestroy() {
  splits.Cancel();
  runEvents.Cancel();
}

void PlayRun::OnSplit(const SplitEvt*) {
  if (summary) return;
  ++cuts;
  ++combo;
  bestCombo = std::max(bestCombo, combo);
  // With 8 cuts per health, the 8th and the 16th cut pay; a point that falls due at full health is
  // not saved up. The test for 0 also keeps the modulo from dividing by zero.
  if (rules.cutsPerHealth <= 0 || cuts % rules.cutsPerHealth != 0) return;
  Player* figure = player.Get();
  if (figure && figure->health > 0 && figure->health < rules.initialHealth) figure->AddHealth(1);
}

void PlayRun::OnRunEvt(const RunEvt* evt) {
  if (summary || !evt) return;
  ++(evt->kind == RunEvt::Kind::Hit ? hits : misses);
  combo = 0;
}

const RunSummary& PlayRun::Finish(std::int32_t score, bool healthRanOut) {
  if (summary) return *summary;
  RunSummary result;
  result.end =
      rules.noFail ? RunSummary::End::NoFail : (healthRanOut ? RunSummary::End::Failed : RunSummary::End::Cleared);
  result.score = score;
  result.cuts = cuts;
  result.misses = misses;
  result.hits = hits;
  result.bestCombo = bestCombo;
  // Hits stay out of accuracy: 18 cuts and 2 misses give 18 / 20 = 0.9, however many hits there
  // were.
  const std::int32_t reached = cuts + misses;
  result.possible = reached * VexloScene::split_points;
  result.accuracy = reached > 0 ? static_cast<float>(cuts) / static_cast<float>(reached) : 0.0f;
  result.grade = RunSummary::Grade(result.accuracy, hits, result.end);
  const std::string song = PlayHandOver::Identity().contentKey;
  const BestScores::Outcome best = BestScores::Instance().Add(song, rules.RecordName(), score, result.accuracy,
                                                              ToDateTime(GetRuntime().Wall().LocalNow()));
  if (!song.empty()) result.best = best.record.bestScore;
  result.previousBest = best.previousBest;
  result.newBest = best.newBest;
  result.endSecond = healthRanOut && healthOutSecond ? *healthOutSecond : SongSecond();
  char line[160];
  std::snprintf(line, sizeof line, "Run %s at %.1f s of the song (difficulty %s, score %d, health %d)",
                std::string(RunSummary::Word(result.end)).c_str(), result.endSecond, rules.DifficultyName().c_str(),
                score, player ? player->health : 0);
  Engine::Log::Info(line);
  // Stored before the callback, so a listener that calls Finish again gets this result instead of
  // recording the score twice.
  summary = result;
  splits.Cancel();
  runEvents.Cancel();
  if (onFinished) onFinished(*summary);
  return *summary;
}

}  // namespace Pelk::Vexlo
