#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/math/Color.h"
#include "platform/core/object/Component.h"
#include "platform/core/object/Handle.h"
#include "platform/plugin/picker/FolderEntry.h"
#include "platform/plugin/picker/FolderScanner.h"
#include "platform/plugin/picker/ScrollBar.h"

namespace Engine {
class Runtime;
}

namespace Engine::UI {
class Image;
class Text;
}  // namespace Engine::UI

namespace Engine::Plugin {

// The desktop's song picker: a file browser drawn over the scene on an opaque panel of a canvas of its
// own, which catches the pointer so nothing under it is clicked. It lists the way up, the subfolders
// and the files of one folder, with the places Home, Music and Last used: songs with their length
// and codec, and the files that are no songs greyed, marked "not a song" and counted in the status
// line, so a folder of other files never looks empty.
//
// Keys: Up and Down move the choice (held, they repeat), Home and End go to the first and last line,
// Page Up and Page Down a page; letters typed (within typing_pause of each other) go to the first
// line whose name starts with them, case aside, and show above the list until the pause has passed.
// Enter opens a folder or picks a song, Right opens a folder, Backspace or Left goes up with the
// folder come from chosen, Tab goes to the next place, Escape closes. The wheel scrolls; the scroll
// bar's thumb drags and its track pages; a click opens or picks the line under it. Pad: the D-pad as
// the arrows (the left stick as Up and Down, the right stick pages), A as Enter, B closes, the
// shoulders change places. A file dropped on the window is picked; a dropped folder is opened.
//
// It answers once: a pick or a close (its close control, Escape, B, or its object destroyed, as by a
// scene load), then it destroys itself.
class SongBrowser : public Component {
 public:
  struct Places {
    std::filesystem::path home;
    std::filesystem::path music;
    std::filesystem::path lastUsed;
  };
  // The file picked and the folder shown then.
  using PickHandler = std::function<void(const std::filesystem::path& file, const std::filesystem::path& folder)>;
  using CloseHandler = std::function<void(const std::filesystem::path& folder)>;

  static constexpr int canvas_order = 1000;
  static constexpr std::size_t visible_rows = 11;
  // A page: the last line shown stays in sight.
  static constexpr std::size_t page_rows = visible_rows - 1;
  // Letters typed this close together (seconds) make one name's start.
  static constexpr float typing_pause = 1.0f;
  static constexpr std::size_t rows_per_notch = 3;
  // Holding an arrow waits this long, then moves one line per repeat.
  static constexpr float repeat_delay = 0.4f;
  static constexpr float repeat_interval = 0.05f;
  // How far the left stick must lean to move the choice.
  static constexpr float stick_threshold = 0.5f;

  static constexpr Color row_color{0.13f, 0.13f, 0.24f};
  static constexpr Color chosen_row_color{0.25f, 0.38f, 0.75f};
  static constexpr Color quiet_text_color{0.7f, 0.72f, 0.8f};
  // The names of files that are no songs.
  static constexpr Color not_song_text_color{0.45f, 0.46f, 0.55f};
  static constexpr const char* not_song_text = "not a song";

  // Opens a browser on `folder` in the active scene (the runtime needs a UISystem).
  static SongBrowser& Show(Runtime& runtime, Places places, const std::filesystem::path& folder, PickHandler onPick,
                           CloseHandler onClose);

  SongBrowser(Places places, std::filesystem::path folder, PickHandler onPick, CloseHandler onClose);

  // Shows another folder; the scan of the last one is dropped.
  void Open(const std::filesystem::path& folder);
  void OpenParent();
  // Opens the line's folder or picks its song.
  void Activate(std::size_t line);
  void Pick(const std::filesystem::path& file);
  void Close();

  const std::filesystem::path& Folder() const { return folder; }
  // The way up (when there is one), the folders, then the songs found so far.
  const std::vector<FolderEntry>& Lines() const { return lines; }
  std::size_t Chosen() const { return chosen; }
  std::size_t FirstShown() const { return firstShown; }
  // What the scan is doing or found, or why the folder cannot be read.
  const std::string& Status() const { return status; }
  // The start of a name typed so far; empty once typing_pause has passed.
  const std::string& Typed() const { return typed; }

  // A file name as it may be shown: control characters and broken UTF-8 become "?".
  static std::string Printable(const std::string& name);
  // A codec's name as a player knows it: "MP3", "Vorbis", "PCM"; others in capitals.
  static std::string FormatText(const std::string& codec);
  // "3:07", "1:02:09", or "--:--" for an unknown length.
  static std::string LengthText(std::int64_t frames);

 protected:
  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  struct Row {
    Handle<UI::Image> background;
    Handle<UI::Text> name;
    Handle<UI::Text> length;
    Handle<UI::Text> format;
  };

  void BuildInterface();
  void TakeScan();
  void ReadInput();
  void ReadDrops();
  void TypeAhead(const std::string& text);
  // Chooses the line (the last when past the end), keeping it on screen.
  void Choose(std::size_t line);
  // Moves the choice by `step` lines.
  void MoveChoice(long step);
  // Shows the lines from `first` on, keeping the choice among them.
  void ScrollTo(std::size_t first);
  static constexpr int place_count = 3;
  // Home, music, last used; empty when there is none yet.
  const std::filesystem::path& PlaceFolder(int place) const;
  void NextPlace(int step);
  void Refresh();
  bool Answer();

  Places places;
  std::filesystem::path folder;
  PickHandler onPick;
  CloseHandler onClose;
  FolderScanner scanner;
  std::vector<FolderEntry> lines;
  std::size_t chosen = 0;
  std::size_t firstShown = 0;
  std::size_t songCount = 0;
  std::size_t notSongCount = 0;
  std::string status;
  bool answered = false;
  bool dirty = true;
  int heldDirection = 0;
  // How each stick leans (-1 up, 0, 1 down), as of the last frame.
  int lastStick = 0;
  int lastPageStick = 0;
  float heldFor = 0.0f;
  float sinceRepeat = 0.0f;
  std::string typed;
  float sinceTyped = 0.0f;
  // The folder just left upwards, chosen once the scan lists it.
  std::string cameFrom;

  Handle<UI::Text> folderLabel;
  Handle<UI::Text> statusLabel;
  Handle<UI::Image> typedBox;
  Handle<UI::Text> typedLabel;
  Handle<ScrollBar> scrollBar;
  std::array<Row, visible_rows> rows;
};

}  // namespace Engine::Plugin
