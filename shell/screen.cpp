#include "shell/screen.h"

Screen::Screen(engine::Director& director)
    : visibleSize(director.visibleSize()),
      margin((director.visibleSize() - kDesignSize) * 0.5f),
      director_(director) {
  setContentSize(visibleSize);
}

void Screen::playEffect(const std::string& file, float pan) {
  audio().playEffect(file, false, 1.0f, pan, 1.0f);
}

engine::ActionPtr pulse() {
  return engine::sequence({engine::scaleTo(0.1, 0.8f), engine::scaleTo(0.1, 1.0f)});
}
