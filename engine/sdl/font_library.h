// SDL_ttf, loaded the first time text is drawn or a session starts the font engine, rather than
// when the program starts: with FreeType and HarfBuzz it is seven shared libraries, and a screen
// with no text on show (the splash) needs none of them for its first frame.
#pragma once

#include <SDL_ttf.h>

#include <string>

namespace engine::sdl {

// The font engine's functions the app calls, resolved from the loaded library.
struct FontLibrary {
  decltype(&TTF_Init) init;
  decltype(&TTF_Quit) quit;
  decltype(&TTF_OpenFont) openFont;
  decltype(&TTF_CloseFont) closeFont;
  decltype(&TTF_SizeUTF8) sizeUtf8;
  decltype(&TTF_SetFontScriptName) setScriptName;
  decltype(&TTF_SetFontDirection) setDirection;
  decltype(&TTF_SetFontWrappedAlign) setWrappedAlign;
  decltype(&TTF_RenderUTF8_Blended) renderBlended;
  decltype(&TTF_RenderUTF8_Blended_Wrapped) renderBlendedWrapped;
};

// The library, loaded on the first call and kept until the program ends; null when it cannot
// be loaded or lacks a function, `problem` then saying why.
const FontLibrary* fontLibrary(std::string& problem);

}  // namespace engine::sdl
