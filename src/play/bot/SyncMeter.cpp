/*
 * Ties each ball on a beat slot to its due time when the spawner makes it, then looks at it once a
 * frame until it crosses the figure's plane, is cut or drops out. Each look leaves the place and
 * song time that the next one interpolates from. Measure sums up the collected errors without
 * changing them, so it can be called at any time, even after the dialog has ended the tracking.
 */
#include "play/bot/SyncMeter.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

void SyncMeter::Start() {
  BallLevel& spawner = *controller->ballLevel;
  spawner.onCellMade = [this](CellBall& ball, int slot) { Track(ball, slot); };
}

void SyncMeter::OnDestroy() {
  VexloScene* scene = controller.Get();
  // The callback holds a bare `this`, so it must not outlive the meter; the scene or spawner may
  // already be gone here.
  if (BallLevel* spawner = scene ? scene->ballLevel.Get() : nullptr) spawner->onCellMade = nullptr;
}

void SyncMeter::Track(CellBall& ball, int slot) {
  const BallLevel& spawner = *controller->ballLevel;
  const auto index = static_cast<std::size_t>(slot);
  // Obstacles stand on empty slots: no beat to keep to.
  if (closed || !spawner.levelData || index >= spawner.levelData->data.size()) return;
  if (spawner.levelData->data[index] <= 0.0f) return;
  tracked.push_back({ball, spawner.ArrivalTime(slot)});
}

void SyncMeter::LateUpdate() {
  if (closed) return;
  VexloScene& scene = *controller;
  if (scene.ResultShows()) {
    closed = true;
    tracked.clear();
    return;
  }
  const AudioPlayer* player = scene.audioPlayer.get();
  const bool playing = player != nullptr && player->IsSongPlaying();
  const double song = playing ? player->GetPosition() : 0.0;
  const float figureZ = scene.player->GetTransform().Position().z;
  std::erase_if(tracked, [&](Tracked& ball) { return Look(ball, playing, song, figureZ); });
}

bool SyncMeter::Look(Tracked& ball, bool playing, double song, float figureZ) {
  if (!ball.ball) return true;
  const CellBall& cell = *ball.ball;
  const float z = cell.GetTransform().Position().z;
  // Tested before the destroyed check, so a ball that crosses and is destroyed in the same frame
  // is still measured by its crossing.
  if (ball.seen && playing && ball.lastZ > figureZ && z <= figureZ) {
    // From 3 units before the plane to 1 past it, part is 3 / 4; with song times 10.00 and 10.02
    // the crossing is at 10.015.
    const double part = static_cast<double>(ball.lastZ - figureZ) / static_cast<double>(ball.lastZ - z);
    errors.push_back(ball.lastSong + (song - ball.lastSong) * part - ball.slotTime);
    return true;
  }
  if (Engine::Runtime::IsBeingDestroyed(cell.GetGameObject())) {
    // Cut on its way: where it would have reached the figure.
    if (playing && !cell.died && z > figureZ && ballSpeed > 0.0f) {
      errors.push_back(song + static_cast<double>(z - figureZ) / ballSpeed - ball.slotTime);
    }
    return true;
  }
  // Past the figure without a crossing seen while the song played.
  if (z <= figureZ) return true;
  // A look without the song leaves no usable song time, so a crossing needs two looks in a row
  // with it playing.
  ball.seen = playing;
  ball.lastZ = z;
  ball.lastSong = song;
  return false;
}

SyncMeter::Figures SyncMeter::Measure() const {
  Figures figures;
  figures.count = static_cast<int>(errors.size());
  if (errors.empty()) return figures;
  std::vector<double> sorted = errors;
  std::sort(sorted.begin(), sorted.end());
  const std::size_t n = sorted.size();
  figures.median = n % 2 == 1 ? sorted[n / 2] : (sorted[n / 2 - 1] + sorted[n / 2]) / 2.0;
  // Signs go only now: the median above needs them, and the percentile is of sizes, which need a
  // new sort.
  for (double& error : sorted) error = std::abs(error);
  std::sort(sorted.begin(), sorted.end());
  // With 142 errors the rank is ceil(140.58) = 141, the second largest size.
  const auto rank = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(n)));
  figures.p99 = sorted[std::max<std::size_t>(rank, 1) - 1];
  return figures;
}

}  // namespace Pelk::Vexlo
