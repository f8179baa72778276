/*
 * Turns the source's running averages into figures for the latest stretch of frames and writes
 * them to the label, using the previous snapshot as the baseline.
 */
#include "check/FrameReadout.h"

#include <cstdio>

#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/widgets/Text.h"

namespace Engine {

void FrameReadout::Update() {
  sinceRefresh += GetRuntime().Time().UnscaledDeltaTime();
  if (sinceRefresh < refresh_seconds) return;
  sinceRefresh = 0.0f;
  const FrameFigures now = source.MeasuredFigures();
  const int frames = now.frames - last.frames;
  // The baseline stays put, so a short stretch carries over into the next refresh.
  if (frames < 2) return;
  // The figures are averages since the first frame: take back those of the last update.
  const double own = (now.ownMilliseconds * now.frames - last.ownMilliseconds * last.frames) / frames;
  // Frame time averages the gaps between frames, one fewer than the frames: 101 frames at 10 ms
  // span 1000 ms.
  const double span = now.frameMilliseconds * (now.frames - 1) - last.frameMilliseconds * (last.frames - 1);
  const double fps = span > 0.0 ? 1000.0 * frames / span : 0.0;
  char line[96];
  std::snprintf(line, sizeof line, "CPU %.2f ms   %d draw calls   %.0f fps", own, now.drawCalls, fps);
  if (auto* text = GetGameObject().GetComponent<UI::Text>()) text->SetText(line);
  last = now;
}

}  // namespace Engine
