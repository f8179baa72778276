/*
 * Fills in the song's lines once, then counts game time to fade the banner and switch its object
 * off.
 */
#include "play/hud/SongBanner.h"

#include <algorithm>

#include "lobby/PlayHandOver.h"
#include "platform/core/object/GameObject.h"
#include "platform/core/runtime/Runtime.h"

namespace Pelk::Vexlo {

void SongBanner::Start() {
  const PlayHandOver::SongIdentity identity = PlayHandOver::Identity();
  if (titleTxt) titleTxt->SetText(identity.title);
  if (artistTxt) artistTxt->SetText(identity.artist);
  // Nothing to name: no banner.
  if (identity.title.empty() && identity.artist.empty()) GetGameObject().SetActive(false);
}

void SongBanner::Update() {
  shown += GetRuntime().Time().DeltaTime();
  // Negative during the hold, so the clamp keeps the banner opaque; at 3.3 s it is 0.5, half
  // faded.
  const float fade = std::clamp((shown - hold_seconds) / fade_seconds, 0.0f, 1.0f);
  if (group) group->SetAlpha(1.0f - fade);
  if (fade >= 1.0f) GetGameObject().SetActive(false);
}

}  // namespace Pelk::Vexlo
