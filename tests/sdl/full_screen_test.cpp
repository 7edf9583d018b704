// What F11 does: SDL's full screen where a window manager frames the window, the window laid
// over the display by itself where none does, and back the same way it went.
#include "engine/sdl/full_screen.h"

#include <gtest/gtest.h>

namespace {

using engine::sdl::FullScreenStep;
using engine::sdl::fullScreenStep;

TEST(FullScreen, EachWayBackIsTheWayItWent) {
  struct Case {
    bool coveringItself, sdlFullScreen, managed;
    FullScreenStep step;
  };
  const Case cases[] = {
      {false, false, true, FullScreenStep::AskForFullScreen},
      {false, true, true, FullScreenStep::LeaveFullScreen},
      {false, false, false, FullScreenStep::CoverDisplay},
      {true, false, false, FullScreenStep::Uncover},
      // The window manager came or went while full screen: back the way it went.
      {true, false, true, FullScreenStep::Uncover},
      {false, true, false, FullScreenStep::LeaveFullScreen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.coveringItself << c.sdlFullScreen << c.managed);
    EXPECT_EQ(fullScreenStep(c.coveringItself, c.sdlFullScreen, c.managed), c.step);
  }
}

}  // namespace
