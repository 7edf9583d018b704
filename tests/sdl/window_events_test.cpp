// The window's events as the app sees them: touches in design coordinates, the Back and
// Backspace keys, going to the background and back, closing.
#include "engine/sdl/window_events.h"

#include <gtest/gtest.h>

#include "engine/widget.h"
#include "tests/support/harness.h"

namespace {

using engine::Vec2;
using engine::sdl::ViewMapping;
using engine::sdl::WindowEvents;

// One recorded touch. The phase letter and the place are kept together so that a whole gesture can
// be compared as one ordered list; `at` is in design units with y going up, unlike the window's y.
struct Touch {
  char phase;  // b(egan), m(oved), e(nded)
  Vec2 at;
};

// Takes every touch on the screen and writes it down.
class TouchPad : public engine::Widget {
 public:
  // Returning true takes the touch, so its moves and its end are recorded here as well.
  bool onTouchBegan(Vec2 world) override {
    touches.push_back({'b', world});
    return true;
  }
  void onTouchMoved(Vec2 world) override { touches.push_back({'m', world}); }
  void onTouchEnded(Vec2 world) override { touches.push_back({'e', world}); }
  std::vector<Touch> touches;
};

// Records the engine's key codes in the order they arrive, so a test sees how an SDL key was
// translated and also when it was not passed on.
class KeyListener : public engine::Layer {
 public:
  void onKeyReleased(engine::KeyEvent& event) override { keys.push_back(event.keyCode); }
  std::vector<int> keys;
};

// Appends a word and a semicolon for each call, so one string shows both the order and the number
// of calls; a repeated "background;" would show up in a comparison.
class RecordingApp : public engine::Application {
 public:
  bool applicationDidFinishLaunching(engine::Director&) override { return true; }
  void applicationDidEnterBackground(engine::Director&) override { calls += "background;"; }
  void applicationWillEnterForeground(engine::Director&) override { calls += "foreground;"; }
  std::string calls;
};

// Googletest builds a new fixture for every test, so recorded touches, keys and calls start empty
// each time. Within one test they add up.
struct WindowEventsTest : ::testing::Test {
  WindowEventsTest() {
    auto scene = engine::Scene::create(h.director().visibleSize());
    pad = std::make_shared<TouchPad>();
    pad->setContentSize(h.director().visibleSize());
    keys = std::make_shared<KeyListener>();
    keys->setKeyboardEnabled(true);
    scene->addChild(keys);
    scene->addChild(pad);
    h.director().runWithScene(scene);
  }

  // SDL_Event is a union, so only the member belonging to `type` is filled: motion for a move,
  // button for a press or release. `which` names the mouse; SDL_TOUCH_MOUSEID there marks an event
  // SDL made from a finger.
  SDL_Event mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    return e;
  }
  // Finger positions are fractions of the window from 0 to 1, with y going down, not pixels. The
  // default id makes successive calls the same finger.
  SDL_Event finger(Uint32 type, float x, float y, SDL_FingerID id = 1) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.fingerId = id;
    return e;
  }
  // Window events all share one SDL type; what happened is told by the second field,
  // `window.event`.
  SDL_Event window(Uint8 what) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = what;
    return e;
  }
  SDL_Event keyUp(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYUP;
    e.key.keysym.sym = key;
    return e;
  }

  testing_support::Harness h;
  RecordingApp app;
  std::shared_ptr<TouchPad> pad;
  std::shared_ptr<KeyListener> keys;
  // Members are built in the order they are declared, so this must stay below `h` and `app`, which
  // it is given at construction.
  WindowEvents events{h.director(), app};
};

// The size check must come first: it leaves this function on a mismatch, which keeps the loop from
// reading past the end of `want`. It ends only this helper, not the calling test. Positions get a
// small tolerance because they come out of a division by the view's scale.
void expectTouches(const std::vector<Touch>& got, const std::vector<Touch>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_EQ(got[i].phase, want[i].phase) << i;
    EXPECT_NEAR(got[i].at.x, want[i].at.x, 0.01) << i;
    EXPECT_NEAR(got[i].at.y, want[i].at.y, 0.01) << i;
  }
}

TEST_F(WindowEventsTest, TheMouseTouchesTheDesignThroughTheLetterboxedView) {
  // The 1280 x 768 frame in a 1000 x 800 window: 0.78125 pixel a unit, bars above and below.
  const auto view = ViewMapping::fit({1280, 768}, {1280, 768}, {1000, 800});
  events.setView(view, {1000, 800}, {1000, 800});
  const int barTop = 100;  // (800 - 768 * 0.78125) / 2
  // Across, 500 / 0.78125 = 640. The bar is taken off before scaling, so 300 pixels below it is
  // 384 units from the top, and 768 - 384 = 384.
  events.handle(mouse(SDL_MOUSEBUTTONDOWN, 500, barTop + 300));
  events.handle(mouse(SDL_MOUSEMOTION, 250, barTop + 300));
  // 600 pixels below the bar is the frame's lower edge, 768 units down, hence y = 0.
  events.handle(mouse(SDL_MOUSEBUTTONUP, 250, barTop + 600));
  // Down the window is down the design: y = 768 - 300 / 0.78125.
  expectTouches(pad->touches, {{'b', {640, 384}}, {'m', {320, 384}}, {'e', {320, 0}}});
}

// The release is ignored too, because no press came before it.
TEST_F(WindowEventsTest, MovingTheMouseWithoutAButtonTouchesNothing) {
  events.setView(ViewMapping::fit({1280, 768}, {1280, 768}, {1280, 768}), {1280, 768}, {1280, 768});
  events.handle(mouse(SDL_MOUSEMOTION, 10, 10));
  events.handle(mouse(SDL_MOUSEBUTTONUP, 10, 10));
  EXPECT_TRUE(pad->touches.empty());
}

TEST_F(WindowEventsTest, OnADenseDisplayPointsAreScaledToPixels) {
  // A 640 x 384 point window with 1280 x 768 pixels.
  events.setView(ViewMapping::fit({1280, 768}, {1280, 768}, {1280, 768}), {640, 384}, {1280, 768});
  // Two pixels to a point: (160, 96) becomes pixel (320, 192), and turning y over gives 768 - 192
  // = 576.
  events.handle(mouse(SDL_MOUSEBUTTONDOWN, 160, 96));
  events.handle(mouse(SDL_MOUSEBUTTONUP, 160, 96));
  expectTouches(pad->touches, {{'b', {320, 576}}, {'e', {320, 576}}});
}

// Fractions are taken of the 1280 x 768 view: 0.25 across is 320, and 0.25 down is 192, so y =
// 576. The echoes fall at the same places as the finger's own events, so letting them through
// would add a second begin and end to the list.
TEST_F(WindowEventsTest, AFingerTouchesOnceAndItsMouseEchoIsDropped) {
  events.setView(ViewMapping::fit({1280, 768}, {1280, 768}, {1280, 768}), {1280, 768}, {1280, 768});
  events.handle(finger(SDL_FINGERDOWN, 0.5f, 0.5f));
  events.handle(mouse(SDL_MOUSEBUTTONDOWN, 640, 384, SDL_TOUCH_MOUSEID));
  events.handle(finger(SDL_FINGERDOWN, 0.1f, 0.1f, 2));  // a second finger is ignored
  events.handle(finger(SDL_FINGERMOTION, 0.25f, 0.5f));
  events.handle(finger(SDL_FINGERUP, 0.25f, 0.25f));
  events.handle(mouse(SDL_MOUSEBUTTONUP, 320, 192, SDL_TOUCH_MOUSEID));
  expectTouches(pad->touches, {{'b', {640, 384}}, {'m', {320, 384}}, {'e', {320, 576}}});
}

TEST_F(WindowEventsTest, EscapeIsBackAndBackspaceIsBackspace) {
  events.handle(keyUp(SDLK_ESCAPE));
  events.handle(keyUp(SDLK_BACKSPACE));
  events.handle(keyUp(SDLK_a));
  EXPECT_EQ(keys->keys, (std::vector<int>{engine::kKeyBack, engine::kKeyBackspace}));
}

// Taking the request also clears it, so the second take after one key release is false.
TEST_F(WindowEventsTest, F11AsksOnceForFullScreenAndIsNoKeyOfTheApp) {
  EXPECT_FALSE(events.takeFullScreenToggle());
  events.handle(keyUp(SDLK_F11));
  EXPECT_TRUE(events.takeFullScreenToggle());
  EXPECT_FALSE(events.takeFullScreenToggle());
  EXPECT_TRUE(keys->keys.empty());
}

// Events only note the window's state; `settle` turns it into a call to the app. Minimised and
// hidden before one settle therefore give a single "background;", and settling again with nothing
// changed gives none.
TEST_F(WindowEventsTest, MinimisingOrHidingGoesToTheBackgroundOnceAndRestoringComesBack) {
  events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
  events.handle(window(SDL_WINDOWEVENT_HIDDEN));
  events.settle();
  EXPECT_TRUE(events.inBackground());
  events.handle(window(SDL_WINDOWEVENT_RESTORED));
  events.handle(window(SDL_WINDOWEVENT_SHOWN));
  events.settle();
  EXPECT_FALSE(events.inBackground());
  events.handle(window(SDL_WINDOWEVENT_HIDDEN));
  events.settle();
  events.settle();
  events.handle(window(SDL_WINDOWEVENT_SHOWN));
  events.settle();
  EXPECT_EQ(app.calls, "background;foreground;background;foreground;");
}

// The page's picture over the canvas and the browser's hiding of the page are two reasons to
// wait: the app comes back only when neither holds, and once.
TEST_F(WindowEventsTest, ACoveredWindowWaitsInTheBackgroundUntilUncoveredAndShown) {
  struct Case {
    bool hideToo;
    const char* calls;
  };
  for (const Case& c : {Case{false, "background;foreground;"}, Case{true, "background;"}}) {
    // The same app and events serve both cases, so the first case's calls must not run into the
    // second's.
    app.calls.clear();
    events.setCovered(true);
    if (c.hideToo) events.handle(window(SDL_WINDOWEVENT_HIDDEN));
    events.settle();
    EXPECT_TRUE(events.inBackground());
    events.setCovered(false);
    // Uncovering asks for a repaint at once, before settling, even if the window is still hidden.
    EXPECT_TRUE(events.takeRepaint());
    events.settle();
    EXPECT_EQ(events.inBackground(), c.hideToo);
    EXPECT_EQ(app.calls, c.calls) << c.hideToo;
    // In the second case this removes the last reason to wait. In the first the app is already
    // back and stays so, which leaves both cases ending in the foreground.
    events.handle(window(SDL_WINDOWEVENT_SHOWN));
    events.settle();
    EXPECT_FALSE(events.inBackground());
  }
}

TEST_F(WindowEventsTest, HidingAndShowingAtOnceAsAWindowOpensStaysInTheForeground) {
  // The hiding in the middle is never settled, so only the final, shown state counts and the app
  // hears nothing.
  for (Uint8 what : {SDL_WINDOWEVENT_SHOWN, SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN,
                     SDL_WINDOWEVENT_EXPOSED})
    events.handle(window(what));
  events.settle();
  EXPECT_FALSE(events.inBackground());
  EXPECT_EQ(app.calls, "");
}

// Going to the background forgets the press without sending an end to the widget. The later move
// and release then count as those of a mouse with no button held, leaving just the begin.
TEST_F(WindowEventsTest, AHeldTouchIsLetGoInTheBackground) {
  events.setView(ViewMapping::fit({1280, 768}, {1280, 768}, {1280, 768}), {1280, 768}, {1280, 768});
  events.handle(mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  events.handle(window(SDL_WINDOWEVENT_MINIMIZED));
  events.settle();
  events.handle(window(SDL_WINDOWEVENT_RESTORED));
  events.settle();
  events.handle(mouse(SDL_MOUSEMOTION, 20, 20));
  events.handle(mouse(SDL_MOUSEBUTTONUP, 20, 20));
  ASSERT_EQ(pad->touches.size(), 1u) << "no move or end of a touch the app saw go away";
}

// The second take in each round proves the request was cleared, so the next round's result comes
// from its own event. The cast to int prints the event's number, as a Uint8 would print as a
// character.
TEST_F(WindowEventsTest, UncoveringResizingOrShowingTheWindowAsksForARepaint) {
  EXPECT_FALSE(events.takeRepaint());
  for (Uint8 what : {SDL_WINDOWEVENT_EXPOSED, SDL_WINDOWEVENT_SIZE_CHANGED, SDL_WINDOWEVENT_SHOWN,
                     SDL_WINDOWEVENT_RESTORED}) {
    events.handle(window(what));
    EXPECT_TRUE(events.takeRepaint()) << int(what);
    EXPECT_FALSE(events.takeRepaint()) << int(what);
  }
  events.handle(window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_FALSE(events.takeRepaint());
}

// Closing the window has to be enough by itself, without a following SDL_QUIT; the next test
// covers the quit alone.
TEST_F(WindowEventsTest, ClosingTheWindowEndsTheApp) {
  events.handle(window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(events.closed());
  EXPECT_TRUE(h.director().hasEnded());
}

TEST_F(WindowEventsTest, QuittingEndsTheApp) {
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  events.handle(quit);
  EXPECT_TRUE(events.closed());
  EXPECT_TRUE(h.director().hasEnded());
}

}  // namespace
