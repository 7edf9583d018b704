// SDL_ttf linked into the program, as it is in the browser, where nothing is loaded at run
// time: the same table of functions the desktop fills from the loaded library.
#include "engine/sdl/font_library.h"

namespace engine::sdl {

const FontLibrary* fontLibrary(std::string& problem) {
  static const FontLibrary linked{
      TTF_Init,
      TTF_Quit,
      TTF_OpenFont,
      TTF_CloseFont,
      TTF_SizeUTF8,
      TTF_SetFontScriptName,
      TTF_SetFontDirection,
      TTF_SetFontWrappedAlign,
      TTF_RenderUTF8_Blended,
      TTF_RenderUTF8_Blended_Wrapped,
  };
  problem.clear();
  return &linked;
}

}  // namespace engine::sdl
