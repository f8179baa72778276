/*
 * Turns a run's summary into the text of the result labels. The static line builders work from
 * their arguments alone; Show hands their lines to the labels, skips a label that is not there,
 * and takes the song's title and artist from PlayHandOver.
 */
#include "play/result/ResultPanel.h"

#include <cmath>

#include "lobby/PlayHandOver.h"
#include "platform/core/object/GameObject.h"

namespace Pelk::Vexlo {
namespace {

void Put(const Engine::Handle<Engine::UI::Text>& label, const std::string& text) {
  if (Engine::UI::Text* shown = label.Get()) shown->SetText(text);
}

}  // namespace

void ResultPanel::Show(const RunSummary& summary, const std::string& difficulty) {
  Put(endTxt, EndLine(summary, difficulty));
  Put(possibleTxt, "of " + std::to_string(summary.possible) + " possible");
  Put(countsTxt, CountsLine(summary));
  Put(gradeTxt, GradeLine(summary));
  Put(bestTxt, BestLine(summary));
  // The label's object is switched on or off and its text left alone, so a run without a new best
  // hides it.
  if (Engine::UI::Text* label = newBestTxt.Get()) label->GetGameObject().SetActive(summary.newBest);
  const PlayHandOver::SongIdentity song = PlayHandOver::Identity();
  Put(songTxt, song.artist.empty() ? song.title : song.title + " \u2014 " + song.artist);
}

std::string ResultPanel::EndLine(const RunSummary& summary, const std::string& difficulty) {
  return std::string(RunSummary::Title(summary.end)) + " \u00b7 " + difficulty;
}

std::string ResultPanel::CountsLine(const RunSummary& summary) {
  return "Cuts " + std::to_string(summary.cuts) + "   Misses " + std::to_string(summary.misses) + "   Hits " +
         std::to_string(summary.hits);
}

std::string ResultPanel::GradeLine(const RunSummary& summary) {
  // Accuracy is a fraction, rounded to the nearest whole percent: 0.876 gives 88, and 0.996
  // already reads 100.
  const long percent = std::lround(summary.accuracy * 100.0f);
  return "Accuracy " + std::to_string(percent) + "%   Grade " + summary.grade + "   Best combo " +
         std::to_string(summary.bestCombo);
}

std::string ResultPanel::BestLine(const RunSummary& summary) {
  return summary.best ? "Best: " + std::to_string(*summary.best) : std::string();
}

}  // namespace Pelk::Vexlo
