// A Back key released while a screen comes in through a transition is acted on by that screen
// when the transition ends, unless the screen has begun to leave by then.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/app_harness.h"

namespace {

using namespace testing_support;

// A screen that writes down its back actions, and may begin to leave by itself after `leaveAt`.
class Listener : public Screen {
 public:
  Listener(engine::Director& director, std::vector<std::string>& heard, double leaveAt)
      : Screen(director), heard_(heard), leaveAt_(leaveAt) {}

 protected:
  void build() override {
    handleBack({}, [this] {
      if (beginLeaving()) heard_.push_back(backFromButton() ? "button" : "key");
    });
    if (leaveAt_ > 0) after(leaveAt_, [this] { beginLeaving(); });
  }

 private:
  std::vector<std::string>& heard_;
  double leaveAt_;
};

std::vector<std::string> backActionsAfterAFade(double leaveAt) {
  AppHarness h;
  std::vector<std::string> heard;
  h.start(Screen::sceneWith<Listener>(h.director(), heard, 0.0));
  h.director().replaceScene(Screen::sceneWith<Listener>(h.director(), heard, leaveAt),
                            engine::fade(1.0));
  h.wait(0.5);
  h.key(engine::kKeyBack);
  EXPECT_TRUE(heard.empty()) << "acted on during the fade";
  h.wait(2.0);
  return heard;
}

TEST(KeptBack, TheScreenBroughtInActsOnItOnceItHasCome) {
  EXPECT_EQ(backActionsAfterAFade(0.0), std::vector<std::string>{"key"});
}

TEST(KeptBack, AScreenThatHasBegunToLeaveDoesNotHearIt) {
  EXPECT_TRUE(backActionsAfterAFade(0.7).empty());
}

}  // namespace
