#pragma once

#include <string>

#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/ui/widgets/Text.h"
#include "play/run/RunSummary.h"

namespace Pelk::Vexlo {

// The result dialog's lines beside its "Score: N": how the run ended and at which difficulty, the
// score possible, the cuts, misses and hits, the accuracy and grade, the best score for the song
// at this difficulty (with "New best!" when this run beat it) and the song's title and artist.
// Every line is optional.
class ResultPanel : public Engine::Component {
 public:
  static constexpr const char* new_best_text = "New best!";

  // From the scene.
  Engine::Handle<Engine::UI::Text> endTxt;
  Engine::Handle<Engine::UI::Text> possibleTxt;
  Engine::Handle<Engine::UI::Text> countsTxt;
  Engine::Handle<Engine::UI::Text> gradeTxt;
  Engine::Handle<Engine::UI::Text> bestTxt;
  Engine::Handle<Engine::UI::Text> newBestTxt;
  Engine::Handle<Engine::UI::Text> songTxt;

  // Fills the lines; `difficulty` as the player chose it ("Easy").
  void Show(const RunSummary& summary, const std::string& difficulty);

  static std::string EndLine(const RunSummary& summary, const std::string& difficulty);
  static std::string CountsLine(const RunSummary& summary);
  static std::string GradeLine(const RunSummary& summary);
  // Empty when nothing is kept for the song.
  static std::string BestLine(const RunSummary& summary);
};

}  // namespace Pelk::Vexlo
