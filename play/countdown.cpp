#include "play/countdown.h"

#include <cmath>

#include "shell/helper.h"

namespace {

// The time left is counted down in frames of 1/60 s, whose sum drifts by far less than this:
// a whole second is one whole second on the frame it is reached.
constexpr double kDrift = 1e-9;

// n in decimal, with a "0" in front when it has one digit only.
std::string padded(int n) {
  std::string text = n < 10 ? "0" : "";
  text += _Helper::ToString(n);
  return text;
}

}  // namespace

int wholeSecondsLeft(double secondsLeft) {
  return static_cast<int>(std::floor(secondsLeft + kDrift));
}

std::string countdownText(double secondsLeft) {
  const int s = wholeSecondsLeft(secondsLeft);
  const int m = s / 60, r = s - 60 * m;
  // The minutes take two digits below ten minutes, as the timer has room for them.
  std::string text = s < 600 ? padded(m) : _Helper::ToString(m);
  text += ":";
  text += padded(r);
  return text;
}
