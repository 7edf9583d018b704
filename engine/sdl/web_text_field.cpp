/*
 * Calls the page's script only when the director's wish for typing changes, passing the text that
 * the field is to start with.
 */
#include "engine/sdl/web_text_field.h"

#include <emscripten.h>

namespace engine::sdl {

void WebTextField::follow(Director& director) {
  const bool wanted = director.textInputWanted();
  if (wanted == shown_) return;
  shown_ = wanted;
  // clang-format off
  EM_ASM({
    if (Module.hijaiyahTextField) Module.hijaiyahTextField($0 !== 0, UTF8ToString($1));
  }, wanted ? 1 : 0, director.textInputStart().c_str());
  // clang-format on
}

}  // namespace engine::sdl
