/*
 * Holds the back-source flag, which starts out meaning the button.
 */
#include "shell/helper.h"

int _Helper::KLIKBUTTON = 1;

std::string _Helper::ToString(int value) {
  return std::to_string(value);
}
