/*
 * Builds the help page once, closed, and fills it in again each time it is opened. Build gives
 * both columns a cross of caps and a stick on the same spot; Open chooses which of the two shows
 * and sets the texts for the input kind and control scheme. Closing takes two steps within a
 * frame: Update only notes the press, then LateUpdate hides the page and calls onClosed. The cap
 * labels are passed around as left, up, right, down, and the places in AddColumn must keep that
 * order.
 */
#include "lobby/HowToPlay.h"

#include "lobby/LobbyLook.h"

#include <utility>

#include "platform/core/math/Color.h"
#include "platform/core/object/Scene.h"
#include "platform/core/runtime/Runtime.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Image.h"

namespace Pelk::Vexlo {

using Engine::Color;
using Engine::GameObject;
using Engine::UI::Rect;
using Kind = LastInput::Kind;
using Scheme = PlayerSettings::Controls;

namespace {

constexpr Color cap_color{0.25f, 0.27f, 0.45f};
constexpr Color goal_color{1.0f, 0.86f, 0.35f};
constexpr Color faint_color = LobbyLook::dim_text_color;
// The marked ball and the obstacle as the play scene draws them.
constexpr Color ball_color{0.55f, 0.85f, 1.0f};
constexpr Color marker_color{0.05f, 0.05f, 0.12f};
constexpr Color obstacle_color{1.0f, 0.84f, 0.1f};

// Leaves equal margins on a 1280 by 720 layout: 190 + 900 + 190 across and 70 + 580 + 70 up.
constexpr Rect panel_rect{190.0f, 70.0f, 900.0f, 580.0f};
// Inside the panel, from its bottom left.
constexpr Rect title_rect{0.0f, 510.0f, 900.0f, 60.0f};
constexpr Rect goal_rect{0.0f, 455.0f, 900.0f, 50.0f};
constexpr Rect ball_icon_rect{290.0f, 385.0f, 56.0f, 56.0f};
constexpr Rect ball_label_rect{356.0f, 385.0f, 80.0f, 56.0f};
// Drawn turned by 45 degrees, this 48-unit square spans about 68 along its diagonal, so its label
// stands further off than the ball's.
constexpr Rect obstacle_icon_rect{494.0f, 389.0f, 48.0f, 48.0f};
constexpr Rect obstacle_label_rect{560.0f, 385.0f, 100.0f, 56.0f};
// The two columns are 400 wide with 20 between them and 40 to each panel edge: 40 to 440 and 460
// to 860.
constexpr Rect move_rect{40.0f, 120.0f, 400.0f, 250.0f};
constexpr Rect cut_rect{460.0f, 120.0f, 400.0f, 250.0f};
constexpr Rect pause_rect{0.0f, 70.0f, 900.0f, 40.0f};
constexpr Rect footer_rect{0.0f, 20.0f, 900.0f, 40.0f};
// Inside a column: its header, its picture and its caption.
constexpr Rect header_rect{0.0f, 210.0f, 400.0f, 40.0f};
constexpr float cap_size = 62.0f;
constexpr float cap_gap = 6.0f;
// Both pictures are centred here and are 130 high: two caps of 62 with a gap of 6, or the stick.
// They reach from 65 to 195, clear of the caption's top at 56 and the header's bottom at 210.
constexpr Engine::Vector2 picture_centre{200.0f, 130.0f};
constexpr float stick_size = 130.0f;
constexpr Rect caption_rect{0.0f, 0.0f, 400.0f, 56.0f};
constexpr int title_size = 44;
constexpr int goal_size = 30;
constexpr int text_size = 22;
constexpr int cap_text_size = 28;

Engine::UI::Text& AddText(GameObject& parent, const char* name, const Rect& r, std::string text, int size,
                          Color color = LobbyLook::text_color) {
  return LobbyLook::AddText(parent, name, r, std::move(text), size, Engine::UI::Text::Alignment::MiddleCenter, color);
}

// A picture that never takes the pointer.
Engine::UI::Image& AddPicture(GameObject& parent, const char* name, const Rect& r, Color color,
                              const char* sprite = nullptr) {
  auto& image = LobbyLook::AddImage(parent, name, r, color);
  image.SetRaycastTarget(false);
  if (sprite) image.SetSprite(sprite);
  return image;
}

// A square given by its middle, as a rectangle from its bottom left: centre (200, 130) and size 62
// give {169, 99, 62, 62}.
Rect Around(Engine::Vector2 centre, float size) { return {centre.x - size / 2, centre.y - size / 2, size, size}; }

// Makes both pictures for a column and returns handles to the parts that change. Cap and stick
// labels and the caption start empty; Draw must run before the page shows, or the cross and the
// stick would lie over each other.
HowToPlay::Column AddColumn(GameObject& panel, const char* name, const Rect& r, const char* header) {
  HowToPlay::Column column;
  GameObject& area = Engine::UI::RectTransform::CreateChildAt(panel, name, r);
  AddText(area, "Header", header_rect, header, goal_size);
  GameObject& cross = Engine::UI::RectTransform::CreateChildAt(area, "Cross", {0.0f, 0.0f, r.width, r.height});
  // Left, up, right, down around the picture's middle; the down cap sits under the up cap's
  // row, as keys lie.
  const float step = cap_size + cap_gap;
  // With a step of 68 the caps are centred at (132, 96), (200, 164), (268, 96) and (200, 96). The
  // index here is the index into the label arrays in Open.
  const Engine::Vector2 places[] = {{picture_centre.x - step, picture_centre.y - step / 2},
                                    {picture_centre.x, picture_centre.y + step / 2},
                                    {picture_centre.x + step, picture_centre.y - step / 2},
                                    {picture_centre.x, picture_centre.y - step / 2}};
  for (std::size_t i = 0; i < column.caps.size(); ++i) {
    // The label is a child of its cap, so its rectangle starts at 0, 0 in the cap's own space.
    GameObject& cap = AddPicture(cross, "Cap", Around(places[i], cap_size), cap_color).GetGameObject();
    column.caps[i] = AddText(cap, "Label", {0.0f, 0.0f, cap_size, cap_size}, "", cap_text_size);
  }
  column.cross = cross;
  GameObject& stick = Engine::UI::RectTransform::CreateChildAt(area, "Stick", {0.0f, 0.0f, r.width, r.height});
  AddPicture(stick, "Ring", Around(picture_centre, stick_size), LobbyLook::text_color, "ring.png");
  AddPicture(stick, "Knob", Around(picture_centre, stick_size * 0.45f), faint_color, "halo.png");
  column.stickLabel = AddText(stick, "Label", Around(picture_centre, stick_size), "", cap_text_size);
  column.stick = stick;
  column.caption = AddText(area, "Caption", caption_rect, "", text_size);
  column.caption->SetWraps(true);
  return column;
}

}  // namespace

// The returned page belongs to its own root object in the scene. Open must be called to fill and
// show it, and onClosed is left for the caller to set.
HowToPlay& HowToPlay::Build(Engine::Scene& scene, int sortingOrder, std::string closingWords) {
  // Its dim takes every click, so nothing under the page is pressed while it shows.
  const LobbyLook::Page shown = LobbyLook::AddPage(scene, object_name, sortingOrder, panel_rect);
  GameObject& root = shown.root;
  GameObject& panel = shown.panel;
  AddText(panel, "Title", title_rect, "How to play", title_size);
  AddText(panel, "Goal", goal_rect, goal_text, goal_size, goal_color);
  AddPicture(panel, "Ball", ball_icon_rect, ball_color, "disc.png");
  // Shares the ball's rectangle, so the slash lies across the disc as the mark of a ball to cut.
  AddPicture(panel, "Marker", ball_icon_rect, marker_color, "slash.png");
  AddText(panel, "Cut", ball_label_rect, "cut", text_size);
  AddPicture(panel, "Obstacle", obstacle_icon_rect, obstacle_color)
      .GetTransform()
      .SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
  AddText(panel, "Dodge", obstacle_label_rect, "dodge", text_size);

  auto& page = root.AddComponent<HowToPlay>();
  page.move = AddColumn(panel, "Move", move_rect, "Move");
  page.cut = AddColumn(panel, "Aim", cut_rect, "Cut");
  page.pauseTxt = AddText(panel, "Pause", pause_rect, "", text_size, faint_color);
  page.footerTxt = AddText(panel, "Footer", footer_rect, "", text_size, goal_color);
  page.closingWords = std::move(closingWords);
  // Hidden only after the columns and lines are in place; Open is what activates the root again.
  root.SetActive(false);
  return page;
}

// Can be called again for another kind or scheme, since each call sets both columns and both lines
// anew. The texts are set before the root is activated, so the page does not show the previous
// ones.
void HowToPlay::Open(Kind kind, Scheme scheme) {
  shown = kind;
  const bool sticks = scheme == Scheme::Sticks;
  // Left, up, right, down, hence A, W, D, S rather than the usual W, A, S, D.
  const std::array<const char*, 4> wasd = {"A", "W", "D", "S"};
  const std::array<const char*, 4> arrows = {"\u2190", "\u2191", "\u2192", "\u2193"};
  const std::array<const char*, 4> faces = {"X", "Y", "B", "A"};
  switch (kind) {
    // A keyboard has no stick to draw, so the caps show under either scheme; the scheme only
    // changes the cut caption.
    case Kind::Keys:
      Draw(move, false, wasd, "", MoveCaption(kind, scheme));
      Draw(cut, false, arrows, "", CutCaption(kind, scheme));
      break;
    case Kind::Pad:
      // Under the Buttons scheme the arrows stand for the D-pad and the face letters for the cut;
      // under Sticks the same spots show sticks labelled L and R.
      Draw(move, sticks, arrows, "L", MoveCaption(kind, scheme));
      Draw(cut, sticks, faces, "R", CutCaption(kind, scheme));
      break;
    case Kind::Touch:
      Draw(move, sticks, arrows, "", MoveCaption(kind, scheme));
      Draw(cut, sticks, arrows, "", CutCaption(kind, scheme));
      break;
  }
  if (pauseTxt) pauseTxt->SetText(PauseLine(kind));
  if (footerTxt) footerTxt->SetText(FooterLine(kind, closingWords));
  // Remembered so that Update can skip this frame, in which the press that opened the page may
  // still read as new.
  openedFrame = GetRuntime().Time().FrameCount();
  // Drops a close request not yet carried out, which would otherwise hide the page in the next
  // LateUpdate.
  closeRequested = false;
  GetGameObject().SetActive(true);
}

// Sets the hidden picture's labels too, so no text from an earlier opening is left behind. Each
// handle is tested before use, and an empty one is skipped.
void HowToPlay::Draw(Column& column, bool asStick, const std::array<const char*, 4>& caps, const char* stickLabel,
                     std::string caption) {
  if (column.cross) column.cross->SetActive(!asStick);
  if (column.stick) column.stick->SetActive(asStick);
  for (std::size_t i = 0; i < caps.size(); ++i) {
    if (column.caps[i]) column.caps[i]->SetText(caps[i]);
  }
  if (column.stickLabel) column.stickLabel->SetText(stickLabel);
  if (column.caption) column.caption->SetText(std::move(caption));
}

// Stays true through the frame of the closing press until LateUpdate has run, so other components
// can still tell in their Update that the page had that press.
bool HowToPlay::IsOpen() const { return GetGameObject().IsActiveInHierarchy(); }

std::string HowToPlay::MoveCaption(Kind kind, Scheme scheme) {
  switch (kind) {
    case Kind::Keys: return "W A S D move the figure";
    case Kind::Pad: return scheme == Scheme::Sticks ? "The left stick moves the figure" : "The D-pad moves the figure";
    case Kind::Touch:
      return scheme == Scheme::Sticks ? "Drag the stick at the bottom left" : "Hold the buttons at the bottom left";
  }
  // Reached only by a value outside the enumeration, as each named kind returns above.
  return "";
}

// The Buttons scheme is answered first, and each named kind returns there; the second switch then
// serves the other scheme. For keys the wording goes from showing a split line to aiming it at a
// marked ball.
std::string HowToPlay::CutCaption(Kind kind, Scheme scheme) {
  if (scheme == Scheme::Buttons) {
    switch (kind) {
      case Kind::Keys: return "The arrows show a split line";
      case Kind::Pad: return "X Y B A show a split line";
      case Kind::Touch: return "Hold the buttons at the bottom right";
    }
  }
  switch (kind) {
    case Kind::Keys: return "The arrows aim the split line at a marked ball";
    case Kind::Pad: return "The right stick aims the split line at a marked ball";
    case Kind::Touch: return "Slide on the right half toward a marked ball";
  }
  return "";
}

std::string HowToPlay::PauseLine(Kind kind) {
  switch (kind) {
    case Kind::Keys: return "Pause: P or Escape";
    case Kind::Pad: return "Pause: Start";
    case Kind::Touch: return "Pause: the II button at the top right";
  }
  return "";
}

// The fixed part ends in a space, so the closing words come without one: "to play" gives "Press
// any key to play".
std::string HowToPlay::FooterLine(Kind kind, const std::string& closingWords) {
  switch (kind) {
    case Kind::Keys: return "Press any key " + closingWords;
    case Kind::Pad: return "Press any button " + closingWords;
    case Kind::Touch: return "Tap " + closingWords;
  }
  return "";
}

// Opened in frame 100, the page first listens in frame 101. A press of any kind closes it,
// whatever kind it is drawn for, but pushing a stick does not, because Pressed leaves sticks out.
void HowToPlay::Update() {
  if (closeRequested || GetRuntime().Time().FrameCount() == openedFrame) return;
  if (LastInput::Pressed(GetRuntime().GetInput())) closeRequested = true;
}

// The flag is cleared and the page hidden before onClosed is called, so the callback finds IsOpen
// false and may call Open again without the page being hidden after it.
void HowToPlay::LateUpdate() {
  if (!closeRequested) return;
  closeRequested = false;
  GetGameObject().SetActive(false);
  if (onClosed) onClosed();
}

}  // namespace Pelk::Vexlo
