/*
 * Ties preference saving to pausing and quitting; a resume, which arrives as paused false, saves
 * nothing.
 */
#include "platform/host/Host.h"

#include "platform/core/io/PreferenceStore.h"

namespace Engine {

Host::Host() {
  runtime.AddPauseListener([](bool paused) {
    if (paused) PreferenceStore::SaveShared();
  });
  runtime.AddQuitListener([] { PreferenceStore::SaveShared(); });
}

Host::~Host() { runtime.DestroyAllObjects(); }

}  // namespace Engine
