/*
 * Feeds keys, pad buttons, stick moves, pointers and touches into the headless runtime's input and
 * checks which buttons' listeners hear them and what the round does next. A test first loads a
 * round, then may hook counting listeners onto its buttons, and from then on pushes events and
 * steps frames, since a pushed event is acted on only as a frame runs. The counts live in the test
 * object and outlast a round, while the listeners belong to the buttons of the round they were
 * added to, so hooking up has to follow each load whose clicks matter.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "RoadFixture.h"
#include "platform/core/input/Input.h"
#include "platform/core/object/Handle.h"
#include "platform/core/object/Scene.h"

namespace {

using Engine::GamepadButton;
using Engine::InputEvent;
using Engine::KeyCode;
using Pelk::Ombrin::OmbrinScene;

class RoadControlsTest : public OmbrinTest::RoadFixture {
 protected:
  // The values index clicks and follow the order of the buttons array in Count, so a new button
  // has to go into both at the same place. The last value, listeners, is their number (7), not a
  // button.
  enum Listener { left, top, right, bottom, attach, back, new_game, listeners };

  // Counts every click each button's listeners hear, next to the game's own listeners.
  void Count() {
    const Pelk::Ombrin::GameUI& ui = *Manager().gameUI;
    const Engine::Handle<Engine::UI::Button> buttons[] = {ui.leftBtn,   ui.topBtn,  ui.rightBtn,  ui.bottomBtn,
                                                          ui.attachBtn, ui.backBtn, ui.newGameBtn};
    // The index is captured by value because the listener runs long after the loop has ended.
    // Calling Count twice on one round would make each click count twice.
    for (int i = 0; i < listeners; ++i) buttons[i]->onClick.AddListener([this, i] { ++clicks[i]; });
  }
  void Push(InputEvent event) { runtime.GetInput().Push(std::move(event)); }
  // The release gets a frame of its own so that the next Key call with the same key is a new press
  // and not a repeat of a held one.
  void Key(KeyCode key) {
    Push(InputEvent::Key{key, true});
    Frames(1);
    Push(InputEvent::Key{key, false});
    Frames(1);
  }
  void Pad(GamepadButton button) {
    Push(InputEvent::PadButton{0, button, true});
    Frames(1);
    Push(InputEvent::PadButton{0, button, false});
    Frames(1);
  }
  // Press and release on separate frames, at a point of the 1280 × 720 layout.
  void Tap(Engine::Vector2 at, bool touch) {
    if (touch) {
      // A touch needs no separate begin event: the first move of finger 4 puts it down. The end
      // event carries no position, so the release counts where the finger last was.
      Push(InputEvent::TouchMove{4, at});
      Frames(1);
      Push(InputEvent::TouchEnd{4});
    } else {
      // The move has to come before the button event, which carries no position of its own.
      Push(InputEvent::PointerMove{at});
      Push(InputEvent::PointerButton{0, true});
      Frames(1);
      Push(InputEvent::PointerButton{0, false});
    }
    Frames(1);
  }
  // Round brackets matter here: they give seven zeros, while braces would give a vector of the two
  // elements 7 and 0.
  std::vector<int> clicks = std::vector<int>(listeners, 0);
};

TEST_F(RoadControlsTest, KeysAndThePadReachEachButtonsListeners) {
  struct Case {
    const char* name;
    KeyCode key;
    KeyCode letter;
    GamepadButton pad;
    Listener listener;
  };
  const Case cases[] = {{"left", KeyCode::LeftArrow, KeyCode::A, GamepadButton::DPadLeft, left},
                        {"top", KeyCode::UpArrow, KeyCode::W, GamepadButton::DPadUp, top},
                        {"right", KeyCode::RightArrow, KeyCode::D, GamepadButton::DPadRight, right},
                        {"bottom", KeyCode::DownArrow, KeyCode::S, GamepadButton::DPadDown, bottom},
                        {"attach", KeyCode::Space, KeyCode::Return, GamepadButton::A, attach}};
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    // A fresh round each time: three treads out to one side would end it.
    Load(1);
    // The test object is the same for all five cases, so the counts of the case before have to be
    // cleared, and the new round's buttons need listeners of their own.
    clicks.assign(listeners, 0);
    Count();
    std::vector<int> expected(listeners, 0);
    for (int press = 0; press < 3; ++press) {
      if (press == 0) Key(test.key);
      if (press == 1) Key(test.letter);
      if (press == 2) Pad(test.pad);
      ++expected[test.listener];
      // The whole vector is compared, so a press that also reached another button fails too. For
      // "top" it runs from one click at index 1 to three, with zeros elsewhere.
      EXPECT_EQ(clicks, expected) << "press " << press;
    }
  }
}

TEST_F(RoadControlsTest, AHeldKeysRepeatsMakeOneCell) {
  Load(1);
  Push(InputEvent::Key{KeyCode::RightArrow, true});
  Frames(1);
  // A handle to the tread the first press made. If a repeat made another one, Latest() would no
  // longer be this tread.
  const Engine::Handle<Pelk::Ombrin::StairsCell> made(Latest());
  for (int i = 0; i < 5; ++i) {
    // A second key-down without a release between is what the system's key repeat looks like.
    Push(InputEvent::Key{KeyCode::RightArrow, true});
    Frames(1);
  }
  Push(InputEvent::Key{KeyCode::RightArrow, false});
  Frames(1);
  ASSERT_TRUE(made);
  EXPECT_EQ(&Latest(), made.Get());
  EXPECT_NEAR(Latest().from.z, 0.6f, 1e-5f);
}

TEST_F(RoadControlsTest, AStickFlickIsOneDirectionPressUntilTheStickComesBack) {
  Load(1);
  Count();
  Push(InputEvent::PadStick{0, 0, {0.9f, 0.1f}});
  Frames(4);
  // The stick now points up, but it went there straight from the right, so it still counts as the
  // same flick.
  Push(InputEvent::PadStick{0, 0, {0.1f, 0.8f}});
  Frames(2);
  EXPECT_EQ(clicks[right], 1);
  EXPECT_EQ(clicks[top], 0) << "the stick never came back to rest";
  // The return to the centre needs a frame of its own; without it the downward push below would
  // belong to the old flick as well.
  Push(InputEvent::PadStick{0, 0, {0.0f, 0.0f}});
  Frames(1);
  Push(InputEvent::PadStick{0, 0, {0.0f, -1.0f}});
  Frames(1);
  EXPECT_EQ(clicks[bottom], 1);
}

TEST_F(RoadControlsTest, PointersClickTheButtonsAndATapOnTheOpenViewAttaches) {
  Load(1);
  Count();
  Tap(OmbrinScene::left_button.Center(), false);
  EXPECT_EQ(clicks[left], 1);
  Tap(OmbrinScene::top_button.Center(), true);
  EXPECT_EQ(clicks[top], 1);
  Tap({640.0f, 420.0f}, true);
  EXPECT_EQ(clicks[attach], 1);
  // One click on left and one on top make 2, so the tap on the open view reached no direction
  // button.
  EXPECT_EQ(clicks[left] + clicks[top] + clicks[right] + clicks[bottom], 2);
}

TEST_F(RoadControlsTest, NewGameReloadsAFreshRoundAndBackQuits) {
  Load(1);
  Key(KeyCode::RightArrow);
  // A handle, not an address: the new round's manager may be given the freed one's memory.
  const Engine::Handle<Pelk::Ombrin::GameManager> before(Manager());
  // Only Load seeds the generator. The new game draws on from where this round left it, so its
  // first gem should stand at another x.
  const float firstGem = Targets().targets.front()->GetTransform().Position().x;
  Pad(GamepadButton::Start);
  EXPECT_FALSE(before) << "the round's manager outlived the new game";
  EXPECT_EQ(Manager().cellList.size(), 1u);
  // A fresh round has a single tread, which is both the start of the road and the latest one.
  EXPECT_EQ(&Latest(), Manager().cellList.front().Get());
  EXPECT_EQ(Targets().targets.size(), 8u);
  EXPECT_NE(Targets().targets.front()->GetTransform().Position().x, firstGem) << "the generator is not reseeded";
  EXPECT_EQ(runtime.ActiveScene().Path(), OmbrinScene::path);
  Key(KeyCode::N);
  EXPECT_EQ(Manager().cellList.size(), 1u);
  EXPECT_FALSE(runtime.HasQuit());
  Key(KeyCode::Escape);
  EXPECT_TRUE(runtime.HasQuit());
}

TEST_F(RoadControlsTest, TheEndPanelBlocksTheRoundsButtonsButNotNewGame) {
  Load(1);
  Count();
  // Three treads out to the side, stopped or not, leave no press that can join.
  for (int i = 0; i < 4; ++i) Key(KeyCode::RightArrow);
  ASSERT_NE(Round().State(), Pelk::Ombrin::RoundJudge::State::Playing);
  EXPECT_TRUE(runtime.FindObject(OmbrinScene::panel_name));
  // Taken after the round has ended, because the presses that ended it were counted too. From here
  // on the counts must stand still.
  const std::vector<int> before = clicks;
  Key(KeyCode::LeftArrow);
  Key(KeyCode::Space);
  Tap(OmbrinScene::attach_button.Center(), false);
  EXPECT_EQ(clicks, before);
  Key(KeyCode::N);
  // Round() looks the panel up by name again, so this reads the reloaded scene's panel and not the
  // one that ended.
  EXPECT_EQ(Round().State(), Pelk::Ombrin::RoundJudge::State::Playing);
}

}  // namespace
