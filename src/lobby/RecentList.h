#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "lobby/RecentSongs.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"

namespace Engine::UI {
class Button;
class MenuNavigation;
class Selectable;
class Text;
}  // namespace Engine::UI

namespace Pelk::Vexlo {

class LobbyScene;

// The lobby's recent songs: the songs last played (RecentSongs), newest first, one card each
// with the title and artist, the length, the best score and its difficulty (BestScores) and when
// it was played. Pressing a card plays its song at once, through the lobby as an opened file
// (its level is read from the cache); a song whose file is gone shows gone_text and leaves the
// list. Delete, or a pad's X, removes the card the menu has chosen; a card's own remove button
// removes it by pointer or touch. The cards are made by the builder, as many as are shown at most,
// and filled at start and after every change; unused ones are hidden.
class RecentList : public Engine::Component {
 public:
  static constexpr const char* gone_text = "This song is no longer there";
  static constexpr const char* empty_text = "The songs you play show up here.";

  struct Card {
    Engine::Handle<Engine::UI::Button> button;
    Engine::Handle<Engine::UI::Text> title;
    Engine::Handle<Engine::UI::Text> details;
    Engine::Handle<Engine::UI::Button> remove;
  };

  // Set by the builder.
  std::vector<Card> cards;
  // Shown while there is no song to list.
  Engine::Handle<Engine::UI::Text> emptyHint;
  Engine::Handle<LobbyScene> lobby;
  // The lobby's menu, whose choice Delete and X act on.
  Engine::Handle<Engine::UI::MenuNavigation> menu;
  // Told after the cards shown changed, so the menu's rows can follow; may be empty.
  std::function<void()> onCardsChanged;

  // The buttons of the cards shown, in the list's order.
  std::vector<Engine::Handle<Engine::UI::Selectable>> ShownCards() const;
  // What the card at `index` shows; none past the cards shown.
  const RecentSongs::Song* SongAt(std::size_t index) const;

  void Refresh();
  void Play(std::size_t index);
  // Out of the list (and of RecentSongs); when the menu had chosen it, its choice moves to the card
  // that takes its place.
  void Remove(std::size_t index);

  // "3:07".
  static std::string LengthText(float seconds);
  // "today 14:05", "yesterday 09:30", "3 days ago", "5 Mar 2027", against `now`; empty when the
  // date was never kept.
  static std::string WhenText(RecentSongs::DateTime played, RecentSongs::DateTime now);
  // "Best 1230 (normal)" for the record at `preferred` if there is one, else the best of any
  // difficulty; "Not scored yet" for none.
  static std::string BestText(const std::string& contentKey, const std::string& preferred);

 protected:
  // Wires the cards and fills them.
  void Start() override;
  // Delete or X on a chosen card, while the lobby is not busy and no page lies over it.
  void Update() override;

 private:
  std::vector<RecentSongs::Song> shown;
};

}  // namespace Pelk::Vexlo
