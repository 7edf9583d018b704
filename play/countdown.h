// The countdown of the timed games as their time label shows it, minutes and seconds.
#pragma once

#include <string>

// The whole seconds left: the time a label shows and the one a game ends by.
int wholeSecondsLeft(double secondsLeft);
// "01:30" for 90 s, "00:09" for 9.5 s, "10:05" for 605 s.
std::string countdownText(double secondsLeft);
